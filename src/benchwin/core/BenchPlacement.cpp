#include "benchwin/core/BenchPlacement.h"

#include <algorithm>

namespace {

// lo wins over hi: a window larger than the room keeps its top or left edge on the screen.
int Clamp(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

// How far a window at pos, size long, moves along one axis so that a bench length long fits
// after it (> 0) or before it (< 0) within [lo, hi): the smaller move, 0 when one side fits.
int MakeRoom(int pos, int size, int length, int gap, int lo, int hi) {
    const int after = hi - (pos + size) - gap;
    const int before = pos - lo - gap;
    if (length <= after || length <= before) {
        return 0;
    }
    return length - after <= length - before ? -(length - after) : length - before;
}

} // namespace

BenchPlacement PlaceBench(const BenchPlacementInput& in) {
    const Box& s = in.screen;
    Box c = in.console;
    const int width = std::min(in.width, s.width);
    const int height = std::min(in.height, s.height);

    if (c.width + in.gap + width <= s.width) {
        if (const int dx = MakeRoom(c.x, c.width, width, in.gap, s.x, s.Right()); dx != 0) {
            c.x += dx;
            c.y = Clamp(c.y, s.y, s.Bottom() - c.height);
        }
        const bool right = c.Right() + in.gap + width <= s.Right();
        const int x = right ? c.Right() + in.gap : c.x - in.gap - width;
        return {c, {x, Clamp(c.y, s.y, s.Bottom() - height), width, height}};
    }

    const int room = s.height - c.height - in.gap; // the most a bench above or below can have
    if (room >= in.minHeight) {
        const int h = std::min(height, room);
        if (const int dy = MakeRoom(c.y, c.height, h, in.gap, s.y, s.Bottom()); dy != 0) {
            c.y += dy;
            c.x = Clamp(c.x, s.x, s.Right() - c.width);
        }
        const bool below = c.Bottom() + in.gap + h <= s.Bottom();
        const int x = Clamp(c.x, s.x, s.Right() - width);
        return {c, {x, below ? c.Bottom() + in.gap : c.y - in.gap - h, width, h}};
    }

    // Too low a screen for both: the console at its top, the bench at its bottom over the
    // console's status line and buttons, the part least looked at while the bench is worked.
    const int h = std::min(in.minHeight, s.height);
    c.y = s.y;
    c.x = Clamp(c.x, s.x, s.Right() - c.width);
    return {c, {Clamp(c.x, s.x, s.Right() - width), s.Bottom() - h, width, h}};
}
