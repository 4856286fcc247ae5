// A rectangle of whole pixels, its top left at x, y: a window's frame on the screen, or a part
// of a table cell.
#pragma once

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Right() const { return x + width; } // one past the last column
    int Bottom() const { return y + height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(const Box& b) const {
        return b.x >= x && b.y >= y && b.Right() <= Right() && b.Bottom() <= Bottom();
    }
    bool Overlaps(const Box& b) const {
        return !Empty() && !b.Empty() && b.x < Right() && x < b.Right() && b.y < Bottom() &&
               y < b.Bottom();
    }
    bool operator==(const Box&) const = default;
};
