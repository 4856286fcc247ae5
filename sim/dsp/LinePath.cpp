/*
 * Carries a block through the line in float: gain, then the shift and the noise where the
 * constructor made them. Rounding and clamping to 16 bits come once, at the end, so a peak between
 * stages is not clipped.
 */
#include "dsp/LinePath.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {
constexpr int kMaxBlock = 160;
}

bool IsUsableLine(const vardex::LineImpairments& line, bool hasKeypad) {
    auto in = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    // A NaN fails both comparisons and is refused. The twist must be a whole number, and the noise
    // level counts only when there is noise.
    return in(line.lossDb, 0, 60) && in(line.offsetHz, -100, 100) && in(line.twistDb, -20, 20) &&
           line.twistDb == std::round(line.twistDb) && (hasKeypad || line.twistDb == 0) &&
           (line.noise == vardex::NoiseKind::None || in(line.noiseDbm0, -90, 0));
}

bool IsIdealLine(const vardex::LineImpairments& line) {
    return line.lossDb == 0 && line.noise == vardex::NoiseKind::None && line.offsetHz == 0;
}

LinePath::LinePath(const vardex::LineImpairments& line, int seed)
    : m_gain(static_cast<float>(std::pow(10.0, -line.lossDb / 20.0))) {
    if (line.offsetHz != 0) {
        m_shift = std::make_unique<FrequencyShift>(line.offsetHz);
    }
    if (line.noise != vardex::NoiseKind::None) {
        m_noise = std::make_unique<LineNoise>(line.noise, line.noiseDbm0, seed);
    }
}

void LinePath::Process(int16_t* x, int n) {
    float y[kMaxBlock];
    // Keeps a longer block from running past y.
    n = std::min(n, kMaxBlock);
    for (int i = 0; i < n; ++i) {
        y[i] = static_cast<float>(x[i]) * m_gain;
    }
    if (m_shift) {
        m_shift->Process(y, n);
    }
    if (m_noise) {
        m_noise->AddTo(y, n);
    }
    for (int i = 0; i < n; ++i) {
        x[i] = static_cast<int16_t>(std::clamp(std::lround(y[i]), -32768L, 32767L));
    }
}

} // namespace sim
