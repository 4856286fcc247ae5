// The meter's needle rises at once, falls at its rate, and its peak holds before it falls.
#include "benchwin/core/MeterBallistics.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kTick = 40;

TEST(MeterBallistics, RisesAtOnceAndFallsAtItsRate) {
    CMeterBallistics m;
    EXPECT_EQ(m.Level(), kMeterFloorDbm0);
    m.Feed(-13.0, kTick);
    EXPECT_DOUBLE_EQ(m.Level(), -13.0);
    m.Feed(-13.0, kTick); // a steady tone reads its level
    EXPECT_DOUBLE_EQ(m.Level(), -13.0);
    m.Feed(-100.0, 500);
    EXPECT_NEAR(m.Level(), -13.0 - kMeterFallDbPerSecond * 0.5, 1e-9);
    m.Feed(-100.0, 10000);
    EXPECT_EQ(m.Level(), kMeterFloorDbm0); // silence rests at the floor
    m.Feed(20.0, kTick);
    EXPECT_EQ(m.Level(), kMeterTopDbm0);
}

TEST(MeterBallistics, PeakHoldsThenFalls) {
    CMeterBallistics m;
    m.Feed(-10.0, kTick);
    int64_t held = 0;
    while (held + kTick <= kPeakHoldMs) {
        m.Feed(-100.0, kTick);
        held += kTick;
        ASSERT_DOUBLE_EQ(m.Peak(), -10.0) << held;
    }
    EXPECT_LT(m.Level(), -10.0);
    m.Feed(-100.0, 500); // past the hold by a little under half a second
    EXPECT_LT(m.Peak(), -10.0);
    EXPECT_GT(m.Peak(), -10.0 - kMeterFallDbPerSecond * 0.5);
    EXPECT_GE(m.Peak(), m.Level());
    m.Feed(-5.0, kTick); // a louder block takes the peak back up
    EXPECT_DOUBLE_EQ(m.Peak(), -5.0);
    m.Reset();
    EXPECT_EQ(m.Peak(), kMeterFloorDbm0);
}

TEST(MeterBallistics, FractionSpansFloorToTop) {
    EXPECT_DOUBLE_EQ(MeterFraction(-100.0), 0.0);
    EXPECT_DOUBLE_EQ(MeterFraction(kMeterFloorDbm0), 0.0);
    EXPECT_DOUBLE_EQ(MeterFraction(kMeterTopDbm0), 1.0);
    EXPECT_DOUBLE_EQ(MeterFraction(10.0), 1.0);
    EXPECT_NEAR(MeterFraction(-28.5), 0.5, 1e-9);
}

} // namespace
