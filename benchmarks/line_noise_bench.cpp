// A line's white noise per sample: the card's Gaussian source (the ziggurat) against the
// generator it replaces, spandsp's AWGN as the card called it (a sum of uniform numbers),
// block by block as a line adds it, in interleaved rounds. Prints both and their ratio.
#include "Spread.h"

#include "dsp/LineNoise.h"
#include "dsp/SpanDsp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBlock = 160;
constexpr int kBlocks = 50 * 60; // a minute of one direction of a line

template <class Add> double NanosecondsPerSample(Add add) {
    std::vector<float> x(kBlock);
    volatile float sink = 0;
    const Clock::time_point start = Clock::now();
    for (int b = 0; b < kBlocks; ++b) {
        std::memset(x.data(), 0, sizeof(float) * kBlock);
        add(x.data());
        sink = sink + x[b % kBlock];
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    return ns / (static_cast<double>(kBlocks) * kBlock);
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::vector<double> ours, spandsp, ratio;
    for (int r = 0; r < rounds; ++r) {
        sim::LineNoise line(vardex::NoiseKind::White, -60, r + 1);
        const double a = NanosecondsPerSample([&](float* x) { line.AddTo(x, kBlock); });
        noise_state_t* before = noise_init_dbm0(nullptr, r + 1, -60.0f, NOISE_CLASS_AWGN, 0);
        const double b = NanosecondsPerSample([&](float* x) {
            for (int i = 0; i < kBlock; ++i) {
                x[i] += static_cast<float>(noise(before));
            }
        });
        noise_free(before);
        ours.push_back(a);
        spandsp.push_back(b);
        ratio.push_back(a / b);
    }
    const Spread o = SpreadOf(ours), s = SpreadOf(spandsp), q = SpreadOf(ratio);
    std::printf("%d rounds; median (min..max) per sample\n", rounds);
    std::printf("Gaussian (ziggurat) %.2f ns (%.2f..%.2f)   spandsp AWGN %.2f ns (%.2f..%.2f)   "
                "ratio %.2f (%.2f..%.2f)\n",
                o.median, o.low, o.high, s.median, s.low, s.high, q.median, q.low, q.high);
    return 0;
}
