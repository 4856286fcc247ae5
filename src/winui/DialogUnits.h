// Dialog units to pixels, from the dialog font's metrics. Pure: no Qt.
#pragma once

struct DialogBaseUnits {
    int avgCharWidth; // average width of the 52 Latin letters, rounded to the nearest pixel
    int charHeight;   // the font's line height in pixels
};

struct PixelRect {
    int x, y, width, height;
    bool operator==(const PixelRect&) const = default;
};

// Rounded to the nearest pixel, halves away from zero. Both edges of a rectangle are mapped
// and the size is their difference, so neighbouring controls that touch in dialog units also
// touch in pixels.
int MapDialogX(int x, const DialogBaseUnits& units);
int MapDialogY(int y, const DialogBaseUnits& units);
PixelRect MapDialogRect(int x, int y, int cx, int cy, const DialogBaseUnits& units);

// The average over the 52 letters, from their total advance, rounded to the nearest pixel.
int AverageCharWidth(int advanceOf52Letters);
