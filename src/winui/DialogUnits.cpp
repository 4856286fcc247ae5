/*
 * Scales by integer arithmetic, a quarter of the average letter width across and an eighth of the
 * line height down, with one helper doing the rounding.
 */
#include "winui/DialogUnits.h"

namespace {

// The product is 64-bit so that it cannot overflow. Division truncates toward zero, so a negative
// product is rounded as a positive one and negated: 5 * 7 / 4 gives 9, and -5 gives -9.
int MulDivRound(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : -((-product + half) / denominator));
}

} // namespace

int MapDialogX(int x, const DialogBaseUnits& units) {
    return MulDivRound(x, units.avgCharWidth, 4);
}

int MapDialogY(int y, const DialogBaseUnits& units) {
    return MulDivRound(y, units.charHeight, 8);
}

PixelRect MapDialogRect(int x, int y, int cx, int cy, const DialogBaseUnits& units) {
    // With avgCharWidth 6, x 1 and cx 1 map to edges 2 and 3, a width of 1; mapping cx alone would
    // give 2.
    const int left = MapDialogX(x, units);
    const int top = MapDialogY(y, units);
    return {left, top, MapDialogX(x + cx, units) - left, MapDialogY(y + cy, units) - top};
}

int AverageCharWidth(int advanceOf52Letters) {
    return MulDivRound(advanceOf52Letters, 1, 52);
}
