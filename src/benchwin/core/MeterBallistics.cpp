/*
 * Turns the levels fed in into a needle and a held peak, both kept within the meter's scale.
 */
#include "benchwin/core/MeterBallistics.h"

#include <algorithm>

void CMeterBallistics::Feed(double dbm0, int64_t elapsedMs) {
    const double input = std::clamp(dbm0, kMeterFloorDbm0, kMeterTopDbm0);
    const double fall = kMeterFallDbPerSecond * static_cast<double>(elapsedMs) / 1000.0;
    m_level = std::max(input, std::max(m_level - fall, kMeterFloorDbm0));
    // An equal level also restarts the hold.
    if (m_level >= m_peak) {
        m_peak = m_level;
        m_peakAgeMs = 0;
        return;
    }
    m_peakAgeMs += elapsedMs;
    // Just the time past the hold counts: at age 1400 a feed of 300 ms makes 1700, so the peak
    // falls for 200 ms, 4 dB.
    if (m_peakAgeMs > kPeakHoldMs) {
        // Past its hold the peak falls as the needle does, never below it.
        const int64_t over = std::min(m_peakAgeMs - kPeakHoldMs, elapsedMs);
        m_peak =
            std::max(m_level, m_peak - kMeterFallDbPerSecond * static_cast<double>(over) / 1000.0);
    }
}

void CMeterBallistics::Reset() {
    *this = CMeterBallistics{};
}

double MeterFraction(double dbm0) {
    const double clamped = std::clamp(dbm0, kMeterFloorDbm0, kMeterTopDbm0);
    return (clamped - kMeterFloorDbm0) / (kMeterTopDbm0 - kMeterFloorDbm0);
}
