// The busy simulated card (as sim_busy_bench runs it: 240 channels, every telephone off the hook
// and dialling, every line seized, ring-back playing, both Detect DTMF rows on) against the
// floor that spandsp's dtmf_rx sets: one dtmf_rx call on 160 samples for every call the card
// made of a DTMF detector (the card's two rows and the far ends; one that passed over digital
// silence at rest is not counted). Each round runs the card, then that many dtmf_rx calls, on
// the same core; printed per round and as the median with its range: the floor's CPU time over
// the card's, how many times faster the whole card runs than its detectors alone would with
// dtmf_rx. Pin it to one core:
//   taskset -c 3 build/default/benchmarks/sim_busy_dtmf_bench [seconds] [rounds]
#include "SimCardSetup.h"
#include "Spread.h"
#include "dsp/Dtmf.h"
#include "dsp/SpanDsp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kChannels = 240;
constexpr int kBlock = 160;

void Ignore(uint32_t, uintptr_t, void*) {}

// What the detectors hear most of the time: a keypad's digits (80 ms on, 80 ms off), dial tone
// and ring-back, a second of each. dtmf_rx's cost hardly depends on what it hears.
std::vector<int16_t> FloorSignal() {
    std::vector<int16_t> x;
    const double peak = 32768.0 * std::pow(10.0, (-13 - 3.14) / 20.0);
    const double pairs[][2] = {{697, 1209}, {697, 1336}, {697, 1477}, {350, 440}, {440, 480}};
    for (int s = 0; s < 3 * 8000; ++s) {
        const int part = s / 8000;
        const int digit = (s / 1280) % 3;
        const bool on = part > 0 || s % 1280 < 640;
        const double* f = part == 0 ? pairs[digit] : pairs[2 + part];
        const double t = s / 8000.0;
        x.push_back(static_cast<int16_t>(
            on ? peak * (std::sin(2 * M_PI * f[0] * t) + std::sin(2 * M_PI * f[1] * t)) : 0));
    }
    return x;
}

// CPU seconds of `calls` dtmf_rx calls of kBlock samples, with the card's settings of old
// (a twist of 8 dB either way, nothing below -40 dBm0).
double FloorSeconds(uint64_t calls, const std::vector<int16_t>& signal) {
    dtmf_rx_state_t* rx = dtmf_rx_init(
        nullptr, [](void*, const char*, int) {}, nullptr);
    dtmf_rx_parms(rx, -1, 8, 8, -40);
    const uint64_t blocks = signal.size() / kBlock;
    const double cpu0 = benchsetup::Seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (uint64_t i = 0; i < calls; ++i) {
        dtmf_rx(rx, signal.data() + (i % blocks) * kBlock, kBlock);
    }
    const double cpu = benchsetup::Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    dtmf_rx_free(rx);
    return cpu;
}

struct Round {
    double cardCpu;
    uint64_t calls;
    uint64_t shared; // of those, the far ends' that took the speaker row's frames
    double floorCpu;
};

Round RunRound(int seconds, const std::vector<int16_t>& signal) {
    const vardex::Bench* bench = benchsetup::OpenSimCard(kChannels, true, &Ignore);
    benchsetup::MakeBusy(bench, kChannels);
    benchsetup::DialEveryPhone(bench, kChannels);
    bench->card->Advance(1000);
    Round r{};
    const uint64_t calls0 = sim::DtmfDetector::CallsHeard();
    const uint64_t shared0 = sim::DtmfDetector::CallsShared();
    const double cpu0 = benchsetup::Seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int s = 0; s < seconds; ++s) {
        benchsetup::DialEveryPhone(bench, kChannels);
        bench->card->Advance(1000);
    }
    r.cardCpu = benchsetup::Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    r.calls = sim::DtmfDetector::CallsHeard() - calls0;
    r.shared = sim::DtmfDetector::CallsShared() - shared0;
    QV_DeviceIoClose();
    bench->card->Reset();
    r.floorCpu = FloorSeconds(r.calls, signal);
    return r;
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::vector<int16_t> signal = FloorSignal();
    std::vector<double> ratios;
    for (int i = 0; i < rounds; ++i) {
        const Round r = RunRound(seconds, signal);
        ratios.push_back(r.floorCpu / r.cardCpu);
        std::printf("round %d: card %d s in %.3f CPU s; %llu detector calls (%.0f per card s, "
                    "%llu of them on shared frames), as dtmf_rx calls %.3f CPU s (%.0f ns each); "
                    "ratio %.2f\n",
                    i + 1, seconds, r.cardCpu, static_cast<unsigned long long>(r.calls),
                    static_cast<double>(r.calls) / seconds,
                    static_cast<unsigned long long>(r.shared), r.floorCpu,
                    1e9 * r.floorCpu / static_cast<double>(r.calls), ratios.back());
    }
    const Spread s = SpreadOf(ratios);
    std::printf("the busy card against one dtmf_rx call per detector call: %.2f (%.2f-%.2f) "
                "times faster (goal: at least 1.3)\n",
                s.median, s.low, s.high);
    return 0;
}
