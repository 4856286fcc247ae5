/*
 * Builds the ziggurat's tables and handles the draws that Next() cannot settle with its one
 * compare. Such a draw goes to Outside, which samples the tail or tests the wedge, drawing again
 * from the same stream until a sample is accepted.
 */
#include "dsp/GaussianSource.h"

#include <cmath>

namespace sim {

namespace {

// Where the base layer's tail begins, and each layer's area.
constexpr double kTail = 3.442619855899;
constexpr double kArea = 9.91256303526217e-3;

GaussianSource::Tables MakeTables() {
    GaussianSource::Tables t{};
    const double m = 2147483648.0; // 2^31: the 32-bit value's magnitude
    double x = kTail;
    // Width of a box as high as the curve at kTail with a layer's area, about 3.71; so 3.44 /
    // 3.71, some 93 % of layer 0's draws, skip the tail.
    const double q = kArea / std::exp(-0.5 * x * x);
    t.edge[0] = static_cast<uint32_t>(x / q * m);
    // No box lies inside layer 1, so its draws all take the wedge test.
    t.edge[1] = 0;
    t.width[0] = static_cast<float>(q / m);
    t.width[127] = static_cast<float>(x / m);
    t.height[0] = 1.0;
    t.height[127] = std::exp(-0.5 * x * x);
    for (int i = 126; i >= 1; --i) {
        const double below = x;
        // Solves x * (f(next x) - f(x)) = kArea, which keeps the layers equally likely.
        x = std::sqrt(-2.0 * std::log(kArea / x + std::exp(-0.5 * x * x)));
        t.edge[i + 1] = static_cast<uint32_t>(x / below * m);
        t.height[i] = std::exp(-0.5 * x * x);
        t.width[i] = static_cast<float>(x / m);
    }
    return t;
}

} // namespace

GaussianSource::GaussianSource(uint64_t seed) : m_state(seed * 0xD1B54A32D192ED03ull + 1) {
    static const Tables tables = MakeTables();
    m_tables = &tables;
}

double GaussianSource::Uniform() {
    // The half keeps the result above 0, where the tail's logarithm would be infinite.
    return (static_cast<double>(NextBits() >> 11) + 0.5) * 0x1.0p-53;
}

float GaussianSource::Outside(int32_t value, unsigned layer) {
    const Tables& t = *m_tables;
    for (;;) {
        const double x = static_cast<double>(value) * static_cast<double>(t.width[layer]);
        if (layer == 0) {
            // The tail past kTail, by Marsaglia's exponential rejection.
            double tx, ty;
            do {
                tx = -std::log(Uniform()) / kTail;
                ty = -std::log(Uniform());
            } while (ty + ty < tx * tx);
            return static_cast<float>(value > 0 ? kTail + tx : -kTail - tx);
        }
        // The wedge between this layer's box and the curve.
        const double y = t.height[layer] + Uniform() * (t.height[layer - 1] - t.height[layer]);
        if (y < std::exp(-0.5 * x * x)) {
            return static_cast<float>(x);
        }
        // A rejected point is dropped whole: value and layer are both drawn anew.
        const uint64_t bits = NextBits();
        value = static_cast<int32_t>(bits >> 32);
        layer = static_cast<unsigned>(bits & 127);
        if (Magnitude(value) < t.edge[layer]) {
            return static_cast<float>(value) * t.width[layer];
        }
    }
}

} // namespace sim
