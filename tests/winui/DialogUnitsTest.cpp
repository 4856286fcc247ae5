/*
 * Checks the conversion of dialog units to pixels, where x scales by a quarter of the average
 * character width and y by an eighth of the character height, and the rounding of that average
 * width.
 */
#include "winui/DialogUnits.h"

#include "CaseNames.h"
#include <gtest/gtest.h>

struct MapCase {
    int x, y, cx, cy;
    DialogBaseUnits units;
    PixelRect expected;
};

class DialogUnitsMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(DialogUnitsMapping, MapsBothEdgesAndRoundsToNearest) {
    const MapCase& c = GetParam();
    // The size is the difference of two rounded edges, so equal widths can differ by a pixel: 166
    // to 207 gives 291 to 362, 71 wide, while 207 to 248 gives 362 to 434, 72 wide.
    EXPECT_EQ(MapDialogRect(c.x, c.y, c.cx, c.cy, c.units), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogUnitsMapping,
    ::testing::Values(
        // 7 px average, 16 px high: x*7/4, y*16/8.
        MapCase{0, 0, 4, 8, {7, 16}, {0, 0, 7, 16}},
        MapCase{465, 335, 0, 0, {7, 16}, {814, 670, 0, 0}}, // 813.75 rounds up
        // 1*7/4 = 1.75 -> 2; 2*7/4 = 3.5 -> 4 (halves away from zero).
        MapCase{1, 1, 1, 1, {7, 16}, {2, 2, 2, 2}},
        // Touching controls stay touching: the second starts where the first ends.
        MapCase{166, 228, 41, 10, {7, 15}, {291, 428, 71, 18}},
        MapCase{207, 228, 41, 10, {7, 15}, {362, 428, 72, 18}},
        MapCase{3, 5, 2, 3, {6, 13}, {5, 8, 3, 5}}),
    probix::test::NameBy([](const MapCase& c) {
        return std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.cx) + " " +
               std::to_string(c.cy) + " at " + std::to_string(c.units.avgCharWidth) + " " +
               std::to_string(c.units.charHeight);
    }));

TEST(DialogUnits, AverageOfTheLettersRoundsToNearest) {
    // The argument is the total width of 52 letters: 389 / 52 is 7.48 and gives 7, 390 / 52 is
    // exactly 7.5 and gives 8.
    EXPECT_EQ(AverageCharWidth(52 * 7), 7);
    EXPECT_EQ(AverageCharWidth(52 * 7 + 25), 7);
    EXPECT_EQ(AverageCharWidth(52 * 7 + 26), 8);
    EXPECT_EQ(AverageCharWidth(0), 0);
}
