// The keypad strip: each x falls on one key, the keys tile the strip left to right, and a
// script's keys are the pad's only.
#include "benchwin/core/Keypad.h"

#include <gtest/gtest.h>

namespace {

TEST(Keypad, EveryKeyIsHitAtItsOwnPlace) {
    for (int width : {120, 200, 251}) {
        for (int i = 0; i < kKeypadKeyCount; ++i) {
            const int left = KeypadKeyLeft(i, width);
            const int w = KeypadKeyWidth(width);
            EXPECT_EQ(KeypadKeyAt(left, width), kKeypadKeys[i]) << width << " " << i;
            EXPECT_EQ(KeypadKeyAt(left + w / 2, width), kKeypadKeys[i]);
            EXPECT_EQ(KeypadKeyAt(left + w - 1, width), kKeypadKeys[i]);
            EXPECT_EQ(KeypadIndex(kKeypadKeys[i]), i);
        }
        EXPECT_EQ(KeypadKeyAt(-1, width), 0);
        EXPECT_EQ(KeypadKeyAt(KeypadKeyWidth(width) * kKeypadKeyCount, width), 0);
    }
    EXPECT_EQ(KeypadKeyAt(5, 0), 0);
    EXPECT_EQ(KeypadKeyAt(5, 11), 0); // too narrow for twelve keys
}

TEST(Keypad, KeysOfAScript) {
    EXPECT_TRUE(IsKeypadText("*2#"));
    EXPECT_TRUE(IsKeypadText("0123456789"));
    EXPECT_FALSE(IsKeypadText(""));
    EXPECT_FALSE(IsKeypadText("12A"));
    EXPECT_FALSE(IsKeypadText(std::string("1\0", 2)));
    EXPECT_EQ(KeypadIndex('A'), -1);
    EXPECT_EQ(KeypadIndex(0), -1);
}

} // namespace
