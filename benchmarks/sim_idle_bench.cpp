// The simulated card with 240 channels open and nothing happening, in real time: the CPU the
// whole process uses per second of real time, against the same process with the card closed
// over the same span (the baseline). Pin it to one core:
//   taskset -c 3 build/default/benchmarks/sim_idle_bench [seconds]
#include "SimCardSetup.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int kChannels = 240;
constexpr int kDefaultSeconds = 10;

std::atomic<uint64_t> g_events{0};

void CountEvent(uint32_t, uintptr_t, void*) {
    g_events.fetch_add(1, std::memory_order_relaxed);
}

// CPU seconds per real second over a span in which the main thread only sleeps.
double CpuShare(int seconds) {
    const double cpu0 = benchsetup::Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall0 = benchsetup::Seconds(CLOCK_MONOTONIC);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return (benchsetup::Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) /
           (benchsetup::Seconds(CLOCK_MONOTONIC) - wall0);
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultSeconds;
    const double closed = CpuShare(seconds);
    const vardex::Bench* bench = benchsetup::OpenSimCard(kChannels, false, &CountEvent);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the open's events are out
    const uint64_t events0 = g_events.load();
    const double open = CpuShare(seconds);
    const uint64_t events = g_events.load() - events0;
    QV_DeviceIoClose();
    bench->card->Reset();
    std::printf("channels %d idle, %d s real time, %llu events (%.0f per s)\n", kChannels, seconds,
                static_cast<unsigned long long>(events), static_cast<double>(events) / seconds);
    std::printf("card closed: %.3f %% of a core; card open and idle: %.3f %% of a core "
                "(goal: at most 0.5)\n",
                100.0 * closed, 100.0 * open);
    return 0;
}
