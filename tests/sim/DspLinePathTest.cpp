// One direction of an impaired line: its loss, its frequency shift and its noise.
#include "dsp/LevelMeter.h"
#include "dsp/LinePath.h"

#include "ToneSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using signaltest::Amplitude;
using signaltest::PeakOf;
using signaltest::Sine;

// Through the path in blocks of 160, the first second dropped (the shift's delay settles).
std::vector<int16_t> Through(sim::LinePath& path, std::vector<int16_t> x) {
    for (size_t i = 0; i + 160 <= x.size(); i += 160) {
        path.Process(x.data() + i, 160);
    }
    return {x.begin() + 8000, x.end()};
}

// The level in dBm0 of one frequency in x.
double LevelAt(const std::vector<int16_t>& x, double hz) {
    const double amplitude = Amplitude(x, hz);
    return sim::MeanPowerDbm0(amplitude * amplitude / 2);
}

double Level(const std::vector<int16_t>& x) {
    double sum = 0;
    for (int16_t v : x) {
        sum += static_cast<double>(v) * v;
    }
    return sim::MeanPowerDbm0(sum / static_cast<double>(x.size()));
}

vardex::LineImpairments Offset(double hz) {
    vardex::LineImpairments l;
    l.offsetHz = hz;
    return l;
}

// A real shift: every tone moves by the offset, up or down, and the image and the original
// are gone. A pitch change would move 400 Hz and 3000 Hz by different amounts.
TEST(LinePath, ShiftsEveryFrequencyByTheOffset) {
    struct Case {
        double hz, offset;
    };
    for (const Case c : {Case{1000, 50}, Case{400, 7.5}, Case{3000, 7.5}, Case{1000, -20}}) {
        sim::LinePath path(Offset(c.offset), 1);
        const auto y = Through(path, Sine(c.hz, PeakOf(-10), 24000));
        EXPECT_NEAR(LevelAt(y, c.hz + c.offset), -10.0, 0.3) << c.hz << " + " << c.offset;
        EXPECT_LT(LevelAt(y, c.hz), -40.0) << c.hz << " + " << c.offset;
        EXPECT_LT(LevelAt(y, c.hz - c.offset), -40.0) << c.hz << " + " << c.offset;
    }
}

TEST(LinePath, LosesItsLossAndAddsItsNoiseAtItsLevel) {
    vardex::LineImpairments loss;
    loss.lossDb = 20;
    sim::LinePath lossy(loss, 1);
    EXPECT_NEAR(Level(Through(lossy, Sine(1000, PeakOf(-10), 16000))), -30.0, 0.05);
    for (auto kind : {vardex::NoiseKind::White, vardex::NoiseKind::Hum50}) {
        vardex::LineImpairments noisy;
        noisy.noise = kind;
        noisy.noiseDbm0 = -40;
        sim::LinePath path(noisy, 3);
        EXPECT_NEAR(Level(Through(path, std::vector<int16_t>(16000))), -40.0, 0.5);
    }
}

// Hum is the mains frequency and its odd harmonics, nothing between.
TEST(LinePath, HumIsTheMainsAndItsHarmonics) {
    for (const double mains : {50.0, 60.0}) {
        vardex::LineImpairments hum;
        hum.noise = mains == 50 ? vardex::NoiseKind::Hum50 : vardex::NoiseKind::Hum60;
        hum.noiseDbm0 = -30;
        sim::LinePath path(hum, 1);
        const auto y = Through(path, std::vector<int16_t>(16000));
        EXPECT_GT(LevelAt(y, mains), -33.0) << mains;
        EXPECT_GT(LevelAt(y, 3 * mains), -40.0) << mains;
        EXPECT_LT(LevelAt(y, 2 * mains), -60.0) << mains;
        EXPECT_LT(LevelAt(y, 1000), -60.0) << mains;
    }
}

} // namespace
