// White noise on a line is Gaussian: its level, its spectrum flat, its fourth moment and its
// tails those of a normal distribution, and the same again for the same seed.
#include "dsp/LevelMeter.h"
#include "dsp/LineNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Five minutes of a line's white noise at -20 dBm0, as floats before the line rounds them.
std::vector<float> WhiteNoise(int seed) {
    sim::LineNoise noise(vardex::NoiseKind::White, -20, seed);
    std::vector<float> x(8000 * 300, 0.0f);
    for (size_t i = 0; i < x.size(); i += 160) {
        noise.AddTo(x.data() + i, 160);
    }
    return x;
}

TEST(LineNoise, WhiteIsGaussianFlatAndAtItsLevel) {
    const std::vector<float> x = WhiteNoise(3);
    const auto n = static_cast<double>(x.size());
    double sum = 0, m2 = 0, m4 = 0;
    for (float v : x) {
        sum += v;
    }
    const double mean = sum / n;
    for (float v : x) {
        const double d = v - mean;
        m2 += d * d;
        m4 += d * d * d * d;
    }
    m2 /= n;
    m4 /= n;
    const double sigma = std::sqrt(m2);
    const double kurtosis = m4 / (m2 * m2);
    // How often it passes 3 and 4 sigma, against a normal distribution's erfc(k / sqrt 2).
    double beyond[2] = {}, peak = 0;
    for (float v : x) {
        const double z = std::fabs(v - mean) / sigma;
        beyond[0] += z > 3 ? 1 : 0;
        beyond[1] += z > 4 ? 1 : 0;
        peak = std::max(peak, z);
    }
    const double expected3 = std::erfc(3 / std::sqrt(2.0)) * n;
    const double expected4 = std::erfc(4 / std::sqrt(2.0)) * n;
    EXPECT_NEAR(sim::MeanPowerDbm0(m2), -20.0, 0.05);
    EXPECT_NEAR(mean / sigma, 0.0, 0.01);
    EXPECT_NEAR(kurtosis, 3.0, 0.1);
    EXPECT_NEAR(beyond[0] / expected3, 1.0, 0.1) << beyond[0] << " past 3 sigma";
    EXPECT_NEAR(beyond[1] / expected4, 1.0, 0.3) << beyond[1] << " past 4 sigma";
    EXPECT_GT(peak, 4.5);
    // White: no sample says anything of the next ones.
    for (size_t lag = 1; lag <= 16; ++lag) {
        double r = 0;
        for (size_t i = lag; i < x.size(); ++i) {
            r += (x[i] - mean) * (x[i - lag] - mean);
        }
        EXPECT_NEAR(r / (n * m2), 0.0, 0.005) << "lag " << lag;
    }
    std::printf("white noise at -20 dBm0: %.3f dBm0, kurtosis %.3f, %.0f past 3 sigma (%.0f "
                "expected), %.0f past 4 sigma (%.0f expected), peak %.2f sigma\n",
                sim::MeanPowerDbm0(m2), kurtosis, beyond[0], expected3, beyond[1], expected4, peak);
}

// Virtual-time runs repeat: the same seed gives the same noise, another seed other noise.
TEST(LineNoise, WhiteRepeatsForItsSeed) {
    sim::LineNoise a(vardex::NoiseKind::White, -30, 5), b(vardex::NoiseKind::White, -30, 5),
        c(vardex::NoiseKind::White, -30, 6);
    std::vector<float> xa(1600), xb(1600), xc(1600);
    for (size_t i = 0; i < xa.size(); i += 160) {
        a.AddTo(xa.data() + i, 160);
        b.AddTo(xb.data() + i, 160);
        c.AddTo(xc.data() + i, 160);
    }
    EXPECT_EQ(xa, xb);
    EXPECT_NE(xa, xc);
}

} // namespace
