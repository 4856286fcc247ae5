#include "dsp/LevelMeter.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

// spandsp's generators put a 0 dBm0 sine this far below full scale (DBM0_MAX_SINE_POWER).
constexpr double kMaxSinePowerDb = 3.14;
// The mean square of a full-scale sine of 16-bit samples.
constexpr double kFullScaleSinePower = 32768.0 * 32768.0 / 2.0;

} // namespace

double MeanPowerDbm0(double meanSquare) {
    if (!(meanSquare > 0.0)) {
        return LevelMeter::kSilenceDbm0;
    }
    const double dbm0 = 10.0 * std::log10(meanSquare / kFullScaleSinePower) + kMaxSinePowerDb;
    return std::max(dbm0, LevelMeter::kSilenceDbm0);
}

void LevelMeter::Feed(const int16_t* samples, int n) {
    // In integers, which the compiler vectorises; the same as summing doubles while the sum
    // stays below 2^53, i.e. for blocks of up to 2^23 samples.
    int64_t energy = 0;
    for (int i = 0; i < n; ++i) {
        energy += static_cast<int32_t>(samples[i]) * samples[i];
    }
    m_energy[m_next] = static_cast<double>(energy);
    m_samples[m_next] = n;
    m_next = (m_next + 1) % kBlocks;
}

double LevelMeter::LevelDbm0() const {
    double energy = 0.0;
    int samples = 0;
    for (size_t i = 0; i < kBlocks; ++i) {
        energy += m_energy[i];
        samples += m_samples[i];
    }
    // Blocks not yet heard are a silence of one block each.
    const int expected = static_cast<int>(kBlocks) * 160;
    return MeanPowerDbm0(energy / std::max(samples, expected));
}

void LevelMeter::Reset() {
    m_energy.fill(0.0);
    m_samples.fill(0);
    m_next = 0;
}

} // namespace sim
