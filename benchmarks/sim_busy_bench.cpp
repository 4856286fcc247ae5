// The simulated card with 240 channels busy (every telephone off the hook and dialling, every
// line seized, ring-back playing, both Detect DTMF rows on) in virtual time: card seconds run
// per CPU second of the whole process, i.e. how many times faster than real time the card
// keeps up. Pin it to one core: taskset -c 3 build/default/benchmarks/sim_busy_bench [seconds]
// [impaired]
#include "SimCardSetup.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kChannels = 240;
constexpr int kDefaultSeconds = 20;

std::atomic<uint64_t> g_events{0};
std::atomic<uint64_t> g_digits{0};
std::atomic<uint64_t> g_tones{0};

// The digits and tones the card reports show that its detectors still do their work.
void CountEvent(uint32_t word, uintptr_t, void*) {
    g_events.fetch_add(1, std::memory_order_relaxed);
    if (EventType(word) == RCVDTMF) {
        g_digits.fetch_add(1, std::memory_order_relaxed);
    } else if (EventType(word) == TONE) {
        g_tones.fetch_add(1, std::memory_order_relaxed);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultSeconds;
    const vardex::Bench* bench = benchsetup::OpenSimCard(kChannels, true, &CountEvent);
    benchsetup::MakeBusy(bench, kChannels);
    // "impaired": every port on a real line, what the line's model costs (ideal ports cost
    // nothing: their line is not built).
    if (argc > 2 && std::strcmp(argv[2], "impaired") == 0) {
        vardex::LineImpairments line;
        line.lossDb = 3;
        line.noise = vardex::NoiseKind::White;
        line.noiseDbm0 = -60;
        line.offsetHz = 1;
        for (int c = 0; c < kChannels; ++c) {
            bench->ports->SetImpairments(c, line);
        }
        std::printf("every port impaired: 3 dB, white noise at -60 dBm0, 1 Hz off\n");
    }
    // One card second first, so that the measured seconds start from the steady state.
    benchsetup::DialEveryPhone(bench, kChannels);
    bench->card->Advance(1000);
    const double cpu0 = benchsetup::Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double wall0 = benchsetup::Seconds(CLOCK_MONOTONIC);
    for (int s = 0; s < seconds; ++s) {
        benchsetup::DialEveryPhone(bench, kChannels);
        bench->card->Advance(1000);
    }
    const double cpu = benchsetup::Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    const double wall = benchsetup::Seconds(CLOCK_MONOTONIC) - wall0;
    QV_DeviceIoClose();
    bench->card->Reset();
    std::printf("channels %d busy, %d card s in %.3f CPU s (%.3f s wall); %llu events, "
                "%llu DTMF digits and %llu tone changes reported\n",
                kChannels, seconds, cpu, wall, static_cast<unsigned long long>(g_events.load()),
                static_cast<unsigned long long>(g_digits.load()),
                static_cast<unsigned long long>(g_tones.load()));
    std::printf("card seconds per CPU second: %.1f (goal: at least 50)\n", seconds / cpu);
    return 0;
}
