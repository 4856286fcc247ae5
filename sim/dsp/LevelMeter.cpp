#include "dsp/LevelMeter.h"

#include "dsp/BlockMath.h"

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
    if (IsSilent(samples, n) && (m_silentBlocks == 0 || m_silentLength == n)) {
        // Counted, not written: a quiet channel leaves the ring alone block after block.
        ++m_silentBlocks;
        m_silentLength = n;
        return;
    }
    WriteSilentBlocks();
    // Summed in integers: the same as summing doubles while the sum stays below 2^53, i.e.
    // for blocks of up to 2^23 samples.
    m_energy[m_next] = static_cast<double>(SumOfSquares(samples, n));
    m_samples[m_next] = n;
    m_next = (m_next + 1) % kBlocks;
}

void LevelMeter::FeedSilence(uint64_t blocks, int n) {
    if (blocks == 0) {
        return;
    }
    if (m_silentBlocks != 0 && m_silentLength != n) {
        // As Feed does: the first block of another length is written, the rest counted.
        WriteSilentBlocks();
        m_energy[m_next] = 0.0;
        m_samples[m_next] = n;
        m_next = (m_next + 1) % kBlocks;
        if (--blocks == 0) {
            return;
        }
    }
    m_silentBlocks += blocks;
    m_silentLength = n;
}

void LevelMeter::WriteSilentBlocks() {
    const size_t count = std::min<uint64_t>(m_silentBlocks, kBlocks);
    for (size_t k = 0; k < count; ++k) {
        m_energy[m_next] = 0.0;
        m_samples[m_next] = m_silentLength;
        m_next = (m_next + 1) % kBlocks;
    }
    // Past a full ring every block is the same silence, so where the ring starts is moot.
    m_silentBlocks = 0;
}

double LevelMeter::LevelDbm0() const {
    // The silent blocks still counted take the ring's oldest places.
    const size_t silent = std::min<uint64_t>(m_silentBlocks, kBlocks);
    double energy = 0.0;
    int samples = static_cast<int>(silent) * m_silentLength;
    for (size_t k = silent; k < kBlocks; ++k) {
        const size_t i = (m_next + k) % kBlocks;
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
    m_silentBlocks = 0;
    m_silentLength = 0;
}

} // namespace sim
