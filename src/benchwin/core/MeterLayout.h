// A level meter's cell, laid out: the level in figures at the left, then the bar, filled from
// its left end to the needle, with the held peak as a mark inside it. The figures and the bar
// never share a pixel, so the mark never crosses a figure, at any level.
#pragma once

#include "benchwin/core/Box.h"

struct MeterParts {
    Box figures;
    Box bar;
    Box filled; // the needle's part of the bar, from its left end
    Box peak;   // empty at the meter's floor
};

// figuresWidth: the widest reading's ("-00.0 dBm0"); a cell narrowed below it keeps the
// figures and loses the bar first.
MeterParts LayOutMeter(const Box& cell, int figuresWidth, double needleDbm0, double peakDbm0);

// The cell's width for a meter whose figures are figuresWidth wide and whose bar has
// barWidth pixels.
int MeterCellWidth(int figuresWidth, int barWidth);
