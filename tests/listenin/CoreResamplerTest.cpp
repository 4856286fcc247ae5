// The resampler: the card's 8000/s comes out at the device's rate, same tone, same level.
#include "ToneSignals.h"

#include "listenin/core/Resampler.h"

#include "CaseNames.h"
#include <gtest/gtest.h>

namespace {

using namespace signaltest;

class ResamplerRates : public ::testing::TestWithParam<int> {};

TEST_P(ResamplerRates, AToneKeepsItsFrequencyAndLevel) {
    const int rate = GetParam();
    const double peak = 0.5;
    size_t pulled = 0;
    CResampler resampler(8000, rate, [&](float* in, size_t n) {
        for (size_t i = 0; i < n; ++i, ++pulled) {
            in[i] = static_cast<float>(peak * std::sin(2 * M_PI * 1000.0 * pulled / 8000.0));
        }
    });
    std::vector<float> out(static_cast<size_t>(rate));
    for (size_t done = 0; done < out.size();) {
        const size_t n = std::min<size_t>(441, out.size() - done); // the device's own pieces
        resampler.Render(out.data() + done, n);
        done += n;
    }
    const size_t from = out.size() / 10; // past the filter's delay
    const double amplitude = Amplitude(out, 1000, from, out.size(), rate);
    EXPECT_NEAR(Db(amplitude / peak), 0.0, 0.5) << rate;
    // All of it at 1 kHz: neither images of the old rate nor a tone at the wrong pitch.
    EXPECT_NEAR(Db(Rms(out, from, out.size()) * std::sqrt(2.0) / amplitude), 0.0, 0.1) << rate;
    // The images of 8000/s around its multiples (7 and 9 kHz), which a plain interpolator
    // leaves as hiss.
    for (const double image : {7000.0, 9000.0}) {
        if (image < rate / 2.0) {
            EXPECT_LT(Db(Amplitude(out, image, from, out.size(), rate) / peak), -60.0)
                << rate << " at " << image;
        }
    }
    EXPECT_NEAR(static_cast<double>(pulled), 8000.0, 8000.0 * 0.02) << "input taken as it goes";
}

INSTANTIATE_TEST_SUITE_P(DeviceRates, ResamplerRates,
                         ::testing::Values(48000, 44100, 96000, 16000, 8000),
                         probix::test::NameBy([](int rate) {
                             return std::to_string(rate) + " Hz";
                         }));

} // namespace
