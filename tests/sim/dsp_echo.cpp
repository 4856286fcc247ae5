/*
 * Measures the echo canceller by signal energy, comparing what goes in at the microphone with what
 * comes out. One test builds the microphone signal purely from the delayed far end and wants most
 * of it gone. The other keeps the reference silent and wants the near-end signal to survive.
 * FarEnd supplies the sound for both, from a fixed seed, so every run sees the same samples.
 */
#include "dsp/EchoCanceller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kFrame = 160;

// Speech-like far-end signal: noise shaped by a slow envelope.
struct FarEnd {
    uint32_t seed = 11;
    int n = 0;
    int16_t Next() {
        seed = seed * 1103515245u + 12345u;
        int noise = static_cast<int>(seed >> 16) % 16000 - 8000;
        // The envelope swings between 0 and 1 once every 4000 samples, half a second at 8000 a
        // second, and scales noise of -8000 to 7999.
        double envelope = 0.5 + 0.5 * std::sin(n++ * 2 * M_PI / 4000.0);
        return static_cast<int16_t>(noise * envelope);
    }
};

double Energy(const std::vector<int16_t>& x, size_t from) {
    double e = 0;
    for (size_t i = from; i < x.size(); ++i) {
        e += static_cast<double>(x[i]) * x[i];
    }
    return e;
}

// The echo is the played signal delayed and attenuated; after a few seconds to converge,
// what is left must be well below the echo that came in.
TEST(EchoCanceller, ReducesADelayedEcho) {
    struct Case {
        int delay;
        double gain;
    };
    const Case cases[] = {{40, 0.5}, {120, 0.3}, {200, 0.7}};
    for (const Case& c : cases) {
        sim::EchoCanceller ec(kFrame, 256);
        FarEnd far;
        std::vector<int16_t> played;
        std::vector<int16_t> echo;
        std::vector<int16_t> residual;
        const int frames = 8000 * 12 / kFrame;
        for (int f = 0; f < frames; ++f) {
            int16_t ref[kFrame];
            int16_t mic[kFrame];
            int16_t out[kFrame];
            for (int i = 0; i < kFrame; ++i) {
                ref[i] = far.Next();
                played.push_back(ref[i]);
                size_t at = played.size() - 1;
                // The first delay samples have no echo yet, and testing for that keeps the
                // unsigned index from wrapping. With delay 40, sample 40 carries sample 0.
                mic[i] = at >= static_cast<size_t>(c.delay)
                             ? static_cast<int16_t>(played[at - c.delay] * c.gain)
                             : 0;
            }
            ec.Process(mic, ref, out);
            echo.insert(echo.end(), mic, mic + kFrame);
            residual.insert(residual.end(), out, out + kFrame);
        }
        // 600 frames give 96000 samples, so measuring starts at 64000, after eight seconds of
        // adaptation.
        size_t lastFourSeconds = echo.size() - 8000 * 4;
        double in = Energy(echo, lastFourSeconds);
        double left = Energy(residual, lastFourSeconds);
        EXPECT_LT(left, in / 10) << "delay " << c.delay; // at least 10 dB
    }
}

TEST(EchoCanceller, LeavesNearEndSpeechWithoutEcho) {
    sim::EchoCanceller ec;
    FarEnd near;
    std::vector<int16_t> in;
    std::vector<int16_t> out;
    for (int f = 0; f < 300; ++f) {
        int16_t ref[kFrame] = {};
        int16_t mic[kFrame];
        int16_t o[kFrame];
        for (int16_t& s : mic) {
            s = near.Next();
        }
        ec.Process(mic, ref, o);
        in.insert(in.end(), mic, mic + kFrame);
        out.insert(out.end(), o, o + kFrame);
    }
    double e = Energy(in, 0);
    // The bound is half the energy, not equality, so the output may differ from the input sample
    // by sample.
    EXPECT_GT(Energy(out, 0), e * 0.5);
    ec.Reset();
    EXPECT_EQ(ec.FrameSize(), kFrame);
}

} // namespace
