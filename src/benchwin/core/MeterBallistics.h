// A level meter's needle: it rises at once to a louder block, falls back slowly so that the
// eye can read it, and holds its peak for a while. Fed at the window's refresh, not per block.
#pragma once

#include <cstdint>

inline constexpr double kMeterFloorDbm0 = -60.0; // the meter's left end; silence rests there
inline constexpr double kMeterTopDbm0 = 3.0;     // the card's loudest sine
inline constexpr double kMeterFallDbPerSecond = 20.0;
inline constexpr int64_t kPeakHoldMs = 1500;

class CMeterBallistics {
public:
    // The level published for the port's last block (-100 for silence), elapsedMs after the
    // previous feed.
    void Feed(double dbm0, int64_t elapsedMs);
    double Level() const { return m_level; }
    double Peak() const { return m_peak; }
    void Reset();

private:
    double m_level = kMeterFloorDbm0;
    double m_peak = kMeterFloorDbm0;
    int64_t m_peakAgeMs = 0;
};

// Where a level sits along the meter, 0 at the floor to 1 at the top.
double MeterFraction(double dbm0);
