// The application icon (icon group 130), drawn by the program itself.
#pragma once

#include "winui/Dialog.h"

class QPainter;

// 16, 32 and 48 px images, 32-bit ARGB.
CIcon LoadAppIcon();

// Draws the icon on a 48 x 48 square; scale the painter for other sizes. The installed PNGs
// and SVG are painted by this too, so that every picture of the icon is the same design.
void PaintAppIcon(QPainter& painter);
