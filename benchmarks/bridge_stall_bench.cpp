// The card's thread's longest time in the relay while the window's thread makes and ends
// bridges without pause, at a lower priority on the same core: the bridge against the guarded
// bridge it replaced (the baseline), one after the other in the same run.
//
// The card's thread runs at real-time priority (SCHED_FIFO, as a card's driver thread would;
// normal priority where that is refused, which the output says), relays one block of 240
// channels (120 bridges, a PCM_IN and a PCM_OUT each) every period and times each block. The
// window's thread, at nice 19 on the same core, ends a bridge and makes it again, round the
// 120, whenever the card's thread sleeps. A block that has waited 100 ms has the window's
// thread moved to another core until it is done, so that the run goes on; its time then
// counts as it was.
//
//   build/default/benchmarks/bridge_stall_bench [--seconds S] [--period-us P] [--core C]
//                                          [--only bridge|guard]
// (60 s each by default; the figures in docs/performance.md are of a full minute.)
#include "GuardedBridge.h"
#include "bridge/core/ChannelBridge.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kChannels = 240;
constexpr int kBlock = 160;
constexpr int64_t kRescueNs = 100'000'000;

int64_t NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

pid_t ThreadId() {
    return static_cast<pid_t>(syscall(SYS_gettid));
}

bool PinTo(pid_t tid, int core) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    return sched_setaffinity(tid, sizeof set, &set) == 0;
}

// Every core of the process but `core`.
bool PinAwayFrom(pid_t tid, int core) {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0 || CPU_COUNT(&set) < 2) {
        return false;
    }
    CPU_CLR(core, &set);
    return sched_setaffinity(tid, sizeof set, &set) == 0;
}

[[gnu::noinline]] void PutPcmData(int channel, const uint8_t* data, size_t length) {
    asm volatile("" : : "r"(channel), "r"(data), "r"(length) : "memory");
}

struct Figures {
    std::vector<double> blockUs;
    uint64_t cycles = 0; // bridges ended and made again by the window's thread
    int rescues = 0;
    bool realTime = false;
};

template <class Bridge> Figures Run(double seconds, int64_t periodNs, int core) {
    Bridge bridge;
    for (int ch = 0; ch < kChannels; ch += 2) {
        bridge.Connect(ch, ch + 1, kBlock);
    }
    std::array<std::array<uint8_t, kBlock>, kChannels> captured{};
    for (int ch = 0; ch < kChannels; ++ch) {
        captured[ch].fill(static_cast<uint8_t>(ch));
    }

    Figures f;
    std::atomic<bool> done{false};
    std::atomic<int64_t> blockStart{0}; // 0 between blocks
    std::atomic<pid_t> windowTid{0};
    const auto blocks = static_cast<size_t>(seconds * 1e9 / static_cast<double>(periodNs));
    f.blockUs.reserve(blocks);

    std::thread window([&] {
        windowTid = ThreadId();
        PinTo(ThreadId(), core);
        setpriority(PRIO_PROCESS, static_cast<id_t>(ThreadId()), 19);
        for (int ch = 0; !done.load(std::memory_order_relaxed); ch = (ch + 2) % kChannels) {
            bridge.Disconnect(ch);
            bridge.Connect(ch, ch + 1, kBlock);
            f.cycles += 1;
        }
    });
    std::thread card([&] {
        PinTo(ThreadId(), core);
        sched_param param{};
        param.sched_priority = 10;
        f.realTime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
        uint8_t out[Bridge::MAX_BLOCK_BYTES];
        int64_t next = NowNs();
        for (size_t b = 0; b < blocks; ++b) {
            next += periodNs;
            const timespec wake{static_cast<time_t>(next / 1'000'000'000),
                                static_cast<long>(next % 1'000'000'000)};
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr);
            const int64_t start = NowNs();
            blockStart.store(start);
            for (int ch = 0; ch < kChannels; ++ch) {
                bridge.StoreCapturedBlock(ch, captured[ch].data());
                const size_t n = bridge.TakePlayback(ch, out);
                if (n != 0) {
                    PutPcmData(ch, out, n);
                }
            }
            const int64_t end = NowNs();
            blockStart.store(0);
            f.blockUs.push_back(static_cast<double>(end - start) / 1e3);
        }
        done = true;
    });

    // The watchdog, off the measured core.
    PinAwayFrom(ThreadId(), core);
    while (!done.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int64_t start = blockStart.load();
        if (start != 0 && NowNs() - start > kRescueNs && windowTid.load() != 0) {
            ++f.rescues;
            PinAwayFrom(windowTid.load(), core);
            while (blockStart.load() == start) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            PinTo(windowTid.load(), core);
        }
    }
    card.join();
    window.join();
    return f;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

double Print(const char* name, const Figures& f) {
    const auto over =
        std::count_if(f.blockUs.begin(), f.blockUs.end(), [](double us) { return us > 50; });
    const double longest = *std::max_element(f.blockUs.begin(), f.blockUs.end());
    std::printf("%-6s %zu blocks, card's thread %s; window made and ended %llu bridges\n", name,
                f.blockUs.size(), f.realTime ? "SCHED_FIFO" : "at normal priority (FIFO refused)",
                static_cast<unsigned long long>(f.cycles));
    std::printf("       block's relay: median %.2f us, 99.9 %% %.2f us, longest %.1f us; "
                "%lld blocks over 50 us",
                Quantile(f.blockUs, 0.5), Quantile(f.blockUs, 0.999), longest,
                static_cast<long long>(over));
    if (f.rescues > 0) {
        std::printf("; %d waited %lld ms for the window's thread and had it moved away", f.rescues,
                    static_cast<long long>(kRescueNs / 1'000'000));
    }
    std::printf("\n");
    return longest;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    int64_t periodNs = 1'000'000;
    int core = -1;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::max(0.1, std::atof(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--period-us") == 0) {
            periodNs = std::max(100LL, std::atoll(argv[i + 1])) * 1000;
        } else if (std::strcmp(argv[i], "--core") == 0) {
            core = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--only") == 0) {
            only = argv[i + 1];
        }
    }
    if (core < 0) {
        cpu_set_t set;
        sched_getaffinity(0, sizeof set, &set);
        for (int c = 0; c < CPU_SETSIZE; ++c) {
            core = CPU_ISSET(c, &set) ? c : core;
        }
    }
    std::printf("%.0f s each, a block every %lld us, both threads on core %d; load %s", seconds,
                static_cast<long long>(periodNs / 1000), core, "");
    if (FILE* load = std::fopen("/proc/loadavg", "r")) {
        char text[64] = {};
        const bool read = std::fgets(text, sizeof text, load) != nullptr;
        std::fclose(load);
        std::printf("%s", read ? text : "?\n");
    }
    double ours = 0;
    double guarded = 0;
    if (only != "guard") {
        ours = Print("bridge", Run<CChannelBridge>(seconds, periodNs, core));
    }
    if (only != "bridge") {
        guarded = Print("guard", Run<CGuardedBridge>(seconds, periodNs, core));
    }
    if (ours > 0 && guarded > 0) {
        std::printf("longest, bridge / guard: %.4f (goal: the bridge's at most 50 us)\n",
                    ours / guarded);
    }
    return 0;
}
