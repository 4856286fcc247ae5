#include "dsp/EchoCanceller.h"

#include "ToneSignals.h"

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
                mic[i] = at >= static_cast<size_t>(c.delay)
                             ? static_cast<int16_t>(played[at - c.delay] * c.gain)
                             : 0;
            }
            ec.Process(mic, ref, out);
            echo.insert(echo.end(), mic, mic + kFrame);
            residual.insert(residual.end(), out, out + kFrame);
        }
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
    EXPECT_GT(Energy(out, 0), e * 0.5);
    ec.Reset();
    EXPECT_EQ(ec.FrameSize(), kFrame);
}

using signaltest::Amplitude;

// With no echo, the canceller on gives the near end's voice back at its level, whether the
// far end is silent or talking, across the telephone band and within 1 dB down to 100 Hz
// (a canceller that high-passes its input, as speexdsp's does, loses 10 dB at 100 Hz).
TEST(EchoCanceller, LeavesTheVoiceBandFlatWithoutEcho) {
    const double frequencies[] = {100, 200, 300, 400, 600, 1000, 2000, 3000, 3400};
    for (bool farTalks : {false, true}) {
        for (double hz : frequencies) {
            // A talking far end moves the adaptive filter a little, even with no echo.
            const double tolerance = hz < 300 ? 1.0 : farTalks ? 0.5 : 0.1;
            sim::EchoCanceller ec;
            FarEnd far;
            std::vector<int16_t> in;
            std::vector<int16_t> out;
            for (int f = 0; f < 150; ++f) {
                int16_t ref[kFrame] = {};
                int16_t mic[kFrame];
                int16_t o[kFrame];
                for (int i = 0; i < kFrame; ++i) {
                    const size_t t = in.size() + static_cast<size_t>(i);
                    mic[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * t / 8000.0));
                    ref[i] = farTalks ? far.Next() : 0;
                }
                ec.Process(mic, ref, o);
                in.insert(in.end(), mic, mic + kFrame);
                out.insert(out.end(), o, o + kFrame);
            }
            // The last second, once the canceller has settled.
            const std::vector<int16_t> inTail(in.end() - 8000, in.end());
            const std::vector<int16_t> outTail(out.end() - 8000, out.end());
            const double db = 20 * std::log10(Amplitude(outTail, hz) / Amplitude(inTail, hz));
            EXPECT_NEAR(db, 0.0, tolerance)
                << hz << " Hz, far end " << (farTalks ? "talking" : "silent");
        }
    }
}

// The echo of a speech-like signal, as the card's ports return it (8 ms and 24 ms, 12 dB
// weaker), falls by 25 dB or more within two seconds.
TEST(EchoCanceller, ConvergesWithinTwoSeconds) {
    for (int delay : {64, 192}) {
        sim::EchoCanceller ec;
        FarEnd far;
        std::vector<int16_t> played;
        double echoEnergy = 0;
        double leftEnergy = 0;
        for (int f = 0; f < 8000 * 3 / kFrame; ++f) {
            int16_t ref[kFrame];
            int16_t mic[kFrame];
            int16_t out[kFrame];
            for (int i = 0; i < kFrame; ++i) {
                ref[i] = far.Next();
                played.push_back(ref[i]);
                const size_t at = played.size() - 1;
                mic[i] = at >= static_cast<size_t>(delay)
                             ? static_cast<int16_t>(std::lround(played[at - delay] * 0.2512))
                             : 0;
            }
            ec.Process(mic, ref, out);
            if (f >= 8000 * 2 / kFrame) { // the third second
                for (int i = 0; i < kFrame; ++i) {
                    echoEnergy += static_cast<double>(mic[i]) * mic[i];
                    leftEnergy += static_cast<double>(out[i]) * out[i];
                }
            }
        }
        EXPECT_GT(10 * std::log10(echoEnergy / leftEnergy), 25.0) << "delay " << delay;
    }
}

// A tune's echo with a loud near end talking over it from the third second to the fifth: the
// near end comes out at its own level, and the echo is still 20 dB down in the second after.
TEST(EchoCanceller, HoldsTheFilterWhileTheNearEndTalks) {
    for (int delay : {64, 192}) {
        sim::EchoCanceller ec;
        FarEnd near;
        std::vector<int16_t> played;
        double nearIn = 0, nearOut = 0, echoAfter = 0, leftAfter = 0;
        for (int f = 0; f < 8000 * 6 / kFrame; ++f) {
            int16_t ref[kFrame];
            int16_t mic[kFrame];
            int16_t out[kFrame];
            const bool talks = f >= 8000 * 2 / kFrame && f < 8000 * 4 / kFrame;
            int16_t echo[kFrame];
            int16_t voice[kFrame] = {};
            for (int i = 0; i < kFrame; ++i) {
                const double t = static_cast<double>(played.size()) / 8000;
                const double note = (played.size() / 2000) % 2 == 0 ? 330 : 392;
                ref[i] = static_cast<int16_t>(6000 * std::sin(2 * M_PI * note * t) +
                                              2000 * std::sin(2 * M_PI * 3 * note * t));
                played.push_back(ref[i]);
                const size_t at = played.size() - 1;
                echo[i] = at >= static_cast<size_t>(delay)
                              ? static_cast<int16_t>(std::lround(played[at - delay] * 0.2512))
                              : 0;
                voice[i] = talks ? near.Next() : 0;
                mic[i] = static_cast<int16_t>(echo[i] + voice[i]);
            }
            ec.Process(mic, ref, out);
            for (int i = 0; i < kFrame; ++i) {
                if (talks) {
                    nearIn += static_cast<double>(voice[i]) * voice[i];
                    nearOut += static_cast<double>(out[i]) * out[i];
                } else if (f >= 8000 * 4 / kFrame && f < 8000 * 5 / kFrame) {
                    echoAfter += static_cast<double>(echo[i]) * echo[i];
                    leftAfter += static_cast<double>(out[i]) * out[i];
                }
            }
        }
        EXPECT_NEAR(10 * std::log10(nearOut / nearIn), 0.0, 0.5) << "delay " << delay;
        EXPECT_GT(10 * std::log10(echoAfter / std::max(leftAfter, 1.0)), 20.0) << "delay " << delay;
    }
}

} // namespace
