// Where the bench window opens beside the console: wholly on the screen at every size from
// 1280x800 and every place of the console; apart where both fit; the console moved only when
// it must be, and by the least.
#include "benchwin/core/BenchPlacement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The console's and the bench's frames under a window manager with 30 px title bars.
constexpr int kConsoleWidth = 936;
constexpr int kConsoleHeight = 662;
constexpr int kGap = 8;

// The sums in the cases below rest on this default bench, 1524 by 294 and never under 151 high,
// with the console's 936 by 662 and the gap of 8.
BenchPlacementInput Input(const Box& screen, int consoleX, int consoleY, int width = 1524,
                          int height = 294, int minHeight = 151) {
    return {screen, {consoleX, consoleY, kConsoleWidth, kConsoleHeight}, width, height, minHeight,
            kGap};
}

// Written as width x height + x + y, so a mismatch prints the whole box at once; a negative x
// reads as "+-1280".
std::string Text(const Box& b) {
    return std::to_string(b.width) + "x" + std::to_string(b.height) + "+" + std::to_string(b.x) +
           "+" + std::to_string(b.y);
}

TEST(BenchPlacement, BothWhollyOnEveryScreenWhereverTheConsoleStands) {
    // Some screens start away from 0,0, one of them at a negative x, so a placement that forgot
    // the origin would fail.
    const Box screens[] = {{0, 0, 1280, 800},  {0, 32, 1280, 768}, {0, 0, 1600, 1000},
                           {0, 27, 1600, 973}, {0, 0, 1920, 1080}, {1920, 0, 2560, 1440},
                           {0, 0, 2560, 1440}, {0, 0, 3840, 2160}, {-1280, 0, 1280, 1024}};
    for (const Box& s : screens) {
        // Shares of the room the console leaves free: 0 puts it flush left, 1 flush right. A 1280
        // screen has 344 px free, and 0.3 of that is cut to 103.
        for (double fx : {0.0, 0.3, 0.5, 1.0}) {
            for (double fy : {0.0, 0.5, 1.0}) {
                const BenchPlacementInput in =
                    Input(s, s.x + static_cast<int>(fx * (s.width - kConsoleWidth)),
                          s.y + static_cast<int>(fy * (s.height - kConsoleHeight)));
                const BenchPlacement p = PlaceBench(in);
                SCOPED_TRACE("screen " + Text(s) + ", console " + Text(in.console) + " -> " +
                             Text(p.console) + ", bench " + Text(p.bench));
                EXPECT_TRUE(s.Contains(p.console));
                EXPECT_TRUE(s.Contains(p.bench));
                EXPECT_EQ(p.bench.width, std::min(in.width, s.width));
                EXPECT_GE(p.bench.height, in.minHeight);
                // Side by side needs 936 + 8 + 1524 = 2468 px, so the 2560 and 3840 screens have
                // the room and 1920 does not.
                const bool beside = kConsoleWidth + kGap + in.width <= s.width;
                // Stacked needs at least 662 + 8 + 151 = 821 px. The screens 800 and 768 high have
                // room for neither, and there an overlap is accepted.
                const bool stacked = kConsoleHeight + kGap + in.minHeight <= s.height;
                if (beside || stacked) {
                    EXPECT_FALSE(p.bench.Overlaps(p.console));
                }
                if (beside) {
                    EXPECT_EQ(p.bench.y, p.console.y); // level with it
                } else if (kConsoleHeight + kGap + in.height <= s.height) {
                    EXPECT_EQ(p.bench.height, in.height); // every row, above or below
                }
            }
        }
    }
}

TEST(BenchPlacement, TheConsoleMovesOnlyWhenItMustAndByTheLeast) {
    struct Case {
        const char* name;
        BenchPlacementInput in;
        Box console;
        Box bench;
    };
    const Box wide{0, 0, 2560, 1440};
    const Box full_hd{0, 0, 1920, 1080};
    // Side by side on the wide screen, the console needs x at most 92 or at least 1532: from 812
    // both are 720 away and left wins; from 830 right is nearer, 702 against 738. Stacked on the
    // 1080 screen it needs y at most 116 or at least 302: from 209 both are 93 away and up wins.
    // On the 768 screen the bench starts at 800 - 151 = 649, over the console's last 45 px.
    const Case cases[] = {
        {"right of it", Input(wide, 90, 300), {90, 300, 936, 662}, {1034, 300, 1524, 294}},
        {"left of it", Input(wide, 1600, 300), {1600, 300, 936, 662}, {68, 300, 1524, 294}},
        {"centred: moved left", Input(wide, 812, 389), {92, 389, 936, 662}, {1036, 389, 1524, 294}},
        {"right of centre: moved right, the lesser move",
         Input(wide, 830, 389),
         {1532, 389, 936, 662},
         {0, 389, 1524, 294}},
        {"below it", Input(full_hd, 490, 50), {490, 50, 936, 662}, {396, 720, 1524, 294}},
        {"above it", Input(full_hd, 490, 400), {490, 400, 936, 662}, {396, 98, 1524, 294}},
        {"centred: moved up",
         Input(full_hd, 492, 209),
         {492, 116, 936, 662},
         {396, 786, 1524, 294}},
        {"a little short: the bench shorter below the console at the top",
         Input({0, 0, 1600, 960}, 332, 149),
         {332, 0, 936, 662},
         {76, 670, 1524, 290}},
        {"too low for both: over the console's bottom edge",
         Input({0, 32, 1280, 768}, 172, 85),
         {172, 32, 936, 662},
         {0, 649, 1280, 151}},
    };
    for (const Case& c : cases) {
        const BenchPlacement p = PlaceBench(c.in);
        EXPECT_EQ(Text(p.console), Text(c.console)) << c.name;
        EXPECT_EQ(Text(p.bench), Text(c.bench)) << c.name;
    }
}

} // namespace
