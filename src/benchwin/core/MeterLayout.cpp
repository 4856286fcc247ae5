/*
 * Splits a meter cell into boxes from left to right, each taking what the one before it left.
 * Needle and peak become pixels through MeterFraction.
 */
#include "benchwin/core/MeterLayout.h"

#include "benchwin/core/MeterBallistics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 3; // around the cell's parts
constexpr int kGap = 6;    // between the figures and the bar
constexpr int kPeakWidth = 2;

int Along(double fraction, int length) {
    return static_cast<int>(std::lround(fraction * length));
}

} // namespace

MeterParts LayOutMeter(const Box& cell, int figuresWidth, double needleDbm0, double peakDbm0) {
    // A cell under 6 pixels gets a thinner margin, so the inner box never turns negative: width 5
    // gives margin 2 and inner width 1.
    const int mx = std::min(kMargin, cell.width / 2);
    const int my = std::min(kMargin, cell.height / 2);
    const Box inner{cell.x + mx, cell.y + my, cell.width - 2 * mx, cell.height - 2 * my};
    MeterParts parts;
    parts.figures = {inner.x, inner.y, std::min(figuresWidth, inner.width), inner.height};
    const int barLeft = parts.figures.Right() + kGap;
    parts.bar = {barLeft, inner.y, std::max(inner.Right() - barLeft, 0), inner.height};
    const Box& bar = parts.bar;
    parts.filled = {bar.x, bar.y, Along(MeterFraction(needleDbm0), bar.width), bar.height};
    if (peakDbm0 > kMeterFloorDbm0 && bar.width >= kPeakWidth) {
        // Scaled over the bar less the mark's own width, so a peak at the top ends flush with the
        // bar's right edge.
        parts.peak = {bar.x + Along(MeterFraction(peakDbm0), bar.width - kPeakWidth), bar.y,
                      kPeakWidth, bar.height};
    }
    return parts;
}

int MeterCellWidth(int figuresWidth, int barWidth) {
    return 2 * kMargin + figuresWidth + kGap + barWidth;
}
