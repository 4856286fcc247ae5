// A meter cell's parts: the figures and the bar side by side inside the cell, the needle and
// the peak mark inside the bar, at every level and every width a column can be narrowed to.
#include "benchwin/core/MeterLayout.h"
#include "benchwin/core/MeterBallistics.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFigures = 70;

TEST(MeterLayout, PartsStayApartAtEveryLevelAndWidth) {
    for (int width : {0, 20, 76, 82, 100, MeterCellWidth(kFigures, kFigures), 300}) {
        const Box cell{40, 100, width, 27};
        for (double peak = kMeterFloorDbm0; peak <= kMeterTopDbm0; peak += 0.5) {
            for (double needle : {kMeterFloorDbm0, peak - 10.0, peak}) {
                const MeterParts p = LayOutMeter(cell, kFigures, needle, peak);
                SCOPED_TRACE("width " + std::to_string(width) + ", peak " + std::to_string(peak) +
                             ", needle " + std::to_string(needle));
                EXPECT_TRUE(cell.Contains(p.figures));
                EXPECT_FALSE(p.figures.Overlaps(p.bar));
                EXPECT_GE(p.bar.x, p.figures.Right());
                if (!p.bar.Empty()) {
                    EXPECT_TRUE(cell.Contains(p.bar));
                    EXPECT_TRUE(p.filled.Empty() || p.bar.Contains(p.filled));
                }
                EXPECT_TRUE(p.peak.Empty() || p.bar.Contains(p.peak));
                EXPECT_FALSE(p.peak.Overlaps(p.figures));
            }
        }
    }
}

TEST(MeterLayout, NeedleAndPeakAlongTheScale) {
    const Box cell{0, 0, MeterCellWidth(kFigures, 65), 27};
    const MeterParts floor = LayOutMeter(cell, kFigures, kMeterFloorDbm0, kMeterFloorDbm0);
    EXPECT_EQ(floor.figures.width, kFigures);
    EXPECT_EQ(floor.bar.width, 65);
    EXPECT_EQ(floor.filled.width, 0);
    EXPECT_TRUE(floor.peak.Empty()); // silence shows no mark
    const MeterParts top = LayOutMeter(cell, kFigures, kMeterTopDbm0, kMeterTopDbm0);
    EXPECT_EQ(top.filled, top.bar);
    EXPECT_EQ(top.peak.Right(), top.bar.Right());
    const MeterParts mid = LayOutMeter(cell, kFigures, -40.0, -28.5);
    EXPECT_EQ(mid.filled.width, 21); // 20 of the scale's 63 dB along 65 px
    EXPECT_EQ(mid.peak.x, mid.bar.x + 32);
}

} // namespace
