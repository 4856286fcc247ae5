/*
 * Builds the markup of three plots as strings: a level on a scale, a spectrum line, and a timeline
 * of on and off bars. The plot functions set up small lambdas that map a level, frequency or time
 * to pixels, then append elements back to front, so that later ones cover earlier ones. The
 * helpers in the anonymous namespace format numbers and single elements, and leave the looks to
 * class names. No state is kept between calls.
 */
#include "script/core/SvgPlot.h"

#include "script/core/CheckSignal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int kWidth = 640;
constexpr int kLeft = 70;  // room for the rows' labels
constexpr int kRight = 24; // room for the last tick's label

// Rounds to one decimal and drops a trailing .0: 297.5 stays, 48.0 becomes 48. A small negative
// such as -0.04 prints as -0.0, is cut to -0 and comes back as 0.
std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) {
        s.resize(s.size() - 2);
    }
    return s == "-0" ? "0" : s;
}

// Leaves the svg element open: the plot functions append the content and the closing tag. The
// label is not escaped, so it must hold no quotes or markup.
std::string Open(int height, const std::string& label) {
    return "<svg class=\"plot\" width=\"" + std::to_string(kWidth) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(kWidth) + " " +
           std::to_string(height) + "\" role=\"img\" aria-label=\"" + label + "\">";
}

// The text goes in unescaped; the callers here pass literals and numbers. anchor says whether x is
// the start, middle or end of the text.
std::string Text(double x, double y, const std::string& text, const char* anchor = "start") {
    return "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" text-anchor=\"" + anchor + "\">" +
           text + "</text>";
}

// The width is raised to at least half a pixel, so that an empty or reversed range still shows as
// a sliver; SVG draws nothing for a rect of zero width.
std::string Rect(double x, double y, double w, double h, const char* cls) {
    return "<rect class=\"" + std::string(cls) + "\" x=\"" + Num(x) + "\" y=\"" + Num(y) +
           "\" width=\"" + Num(std::max(w, 0.5)) + "\" height=\"" + Num(h) + "\"/>";
}

std::string Line(double x1, double y1, double x2, double y2, const char* cls) {
    return "<line class=\"" + std::string(cls) + "\" x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) +
           "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\"/>";
}

} // namespace

std::string LevelPlot(double levelDbm0, double minDbm0, double maxDbm0) {
    // A scale that holds the limits and the reading, in whole 10 dB steps, and no wider than
    // a level can be: a script's limits are any numbers ("level -1000000 0").
    auto bounded = [](double dbm0) { return std::clamp(dbm0, -120.0, 20.0); };
    const double low =
        std::floor(std::min({bounded(levelDbm0), bounded(minDbm0), -60.0}) / 10) * 10;
    const double high = std::ceil(std::max({bounded(levelDbm0), bounded(maxDbm0), 0.0}) / 10) * 10;
    const double span = kWidth - kLeft - kRight;
    // For a level of -35 with limits -40 and -20 the scale runs from -60 to 0, so the mark lands
    // at 70 + 25 / 60 * 546 = 297.5. Since low is at most -60 and high at least 0, the divisor is
    // not zero.
    auto x = [&](double dbm0) { return kLeft + (bounded(dbm0) - low) / (high - low) * span; };
    // Compared unbounded: a level of 30 with a maximum of 25 is outside, even though both are
    // drawn at 20.
    const bool inside = levelDbm0 >= minDbm0 && levelDbm0 <= maxDbm0;
    std::string svg = Open(56, "level against its limits");
    svg += Text(4, 26, "level");
    svg += Rect(kLeft, 14, span, 16, "axis-band");
    svg += Rect(x(minDbm0), 14, x(maxDbm0) - x(minDbm0), 16, "limits");
    svg += Line(x(levelDbm0), 11, x(levelDbm0), 33, inside ? "reading" : "reading bad");
    svg += Text(x(levelDbm0), 10, Num(levelDbm0) + " dBm0", "middle");
    for (double d = low; d <= high; d += 10) {
        svg += Text(x(d), 48, Num(d), "middle");
    }
    return svg + "</svg>";
}

std::string SpectrumPlot(const std::vector<float>& binsDbm0, const std::vector<int>& expectedHz) {
    constexpr int kTop = 8;
    constexpr int kHeight = 150;
    constexpr double kLow = -80;
    constexpr double kHigh = 0;
    const double firstHz = CheckSignal::kSpectrumFirstHz;
    const double lastHz = firstHz + (CheckSignal::kSpectrumBins - 1) *
                                        static_cast<double>(CheckSignal::kSpectrumStepHz);
    const double span = kWidth - kLeft - kRight;
    auto x = [&](double hz) { return kLeft + (hz - firstHz) / (lastHz - firstHz) * span; };
    // Pixels count downwards, so 0 dBm0 is at the top: -40 gives 8 + 40 / 80 * 150 = 83. Levels
    // off the scale are held at its edge.
    auto y = [&](double dbm0) {
        const double d = std::clamp(dbm0, kLow, kHigh);
        return kTop + (kHigh - d) / (kHigh - kLow) * kHeight;
    };
    std::string svg = Open(kTop + kHeight + 22, "spectrum with the expected frequencies");
    for (double d = kLow; d <= kHigh; d += 20) {
        svg += Line(kLeft, y(d), kWidth - kRight, y(d), "grid");
        svg += Text(kLeft - 4, y(d) + 4, Num(d) + " dBm0", "end");
    }
    for (int hz = 500; hz <= 3500; hz += 500) {
        svg += Text(x(hz), kTop + kHeight + 16, std::to_string(hz) + " Hz", "middle");
    }
    for (int hz : expectedHz) {
        // A frequency outside the measured range would land beyond the plot's edges, so it gets no
        // marker.
        if (hz >= firstHz && hz <= lastHz) {
            svg += Line(x(hz), kTop, x(hz), kTop + kHeight, "expected");
            svg += Text(x(hz) + 3, kTop + 12, std::to_string(hz));
        }
    }
    svg += "<polyline class=\"measured\" points=\"";
    for (size_t i = 0; i < binsDbm0.size(); ++i) {
        svg += (i == 0 ? "" : " ") +
               Num(x(firstHz + static_cast<double>(i) * CheckSignal::kSpectrumStepHz)) + "," +
               Num(y(binsDbm0[i]));
    }
    return svg + "\"/></svg>";
}

std::string TimelinePlot(const std::vector<float>& blocksDbm0, bool expected,
                         const std::vector<int>& expectedCadenceMs) {
    const int rows = expected ? 2 : 1;
    const int height = 10 + rows * 24 + 18;
    // At least 100 ms, so that an empty recording does not make x divide by zero.
    const double totalMs =
        std::max<double>(static_cast<double>(blocksDbm0.size()) * CheckSignal::kBlockMs, 100);
    const double span = kWidth - kLeft - kRight;
    auto x = [&](double ms) { return kLeft + ms / totalMs * span; };
    std::string svg = Open(height, expected ? "cadence against the expected one" : "cadence");
    svg += Text(4, 26, "measured");
    svg += Rect(kLeft, 10, span, 20, "axis-band");
    // One bar per run of blocks with the signal present: a whole cadence is a few elements.
    double firstOn = -1;
    // i moves inside the loop: one block on for silence, past the whole run for signal. A run
    // covers blocks i up to but not including end, so with 20 ms blocks a run of blocks 5 to 9
    // spans 100 to 200 ms.
    for (size_t i = 0; i < blocksDbm0.size();) {
        if (!(blocksDbm0[i] >= CheckSignal::kPresenceDbm0)) { // a level that is no number too
            ++i;
            continue;
        }
        size_t end = i;
        float peak = -100;
        while (end < blocksDbm0.size() && blocksDbm0[end] >= CheckSignal::kPresenceDbm0) {
            peak = std::max(peak, blocksDbm0[end]);
            ++end;
        }
        const double from = static_cast<double>(i) * CheckSignal::kBlockMs;
        const double to = static_cast<double>(end) * CheckSignal::kBlockMs;
        firstOn = firstOn < 0 ? from : firstOn;
        svg += "<rect class=\"on\" x=\"" + Num(x(from)) + "\" y=\"10\" width=\"" +
               Num(std::max(x(to) - x(from), 0.5)) + "\" height=\"20\"><title>" + Num(to - from) +
               " ms, " + Num(peak) + " dBm0</title></rect>";
        i = end;
    }
    if (expected) {
        svg += Text(4, 50, "expected");
        svg += Rect(kLeft, 34, span, 20, "axis-band");
        const double start = firstOn < 0 ? 0 : firstOn;
        // The table's steps are 0 to 30,000 ms; any other cadence is drawn as no cadence.
        int64_t total = 0;
        // Steps 200, 200, -5 sum to 400 - 1000000, below zero; an empty list gives 0. Both take
        // the solid bar below.
        for (int ms : expectedCadenceMs) {
            total += ms >= 0 && ms <= 30000 ? ms : -1000000;
        }
        if (total <= 0) {
            svg += Rect(x(start), 34, x(totalMs) - x(start), 20, "expected-on");
        } else {
            // At most a bar per 20 ms block: a cadence of 1 ms steps is drawn as far as that.
            double t = start;
            size_t bars = 0;
            // A positive total means the list is not empty, so the modulo is valid. Entries at
            // even positions are on, odd ones off: 1000, 4000 starting at 500 gives bars at 500 to
            // 1500 and 5500 to 6500. The counter takes in off steps too.
            for (size_t step = 0; t < totalMs && bars < CheckSignal::kMaxBlocks;
                 step = (step + 1) % expectedCadenceMs.size(), ++bars) {
                const double len = expectedCadenceMs[step];
                if (step % 2 == 0 && len > 0) {
                    svg += Rect(x(t), 34, x(std::min(t + len, totalMs)) - x(t), 20, "expected-on");
                }
                t += len;
            }
        }
    }
    const int axis = 10 + rows * 24 + 14;
    // 50 blocks of 20 ms make 1000 ms, labelled every 100 ms; 51 blocks already switch to every
    // 500.
    const double tickMs = totalMs > 4000 ? 1000 : totalMs > 1000 ? 500 : 100;
    for (double ms = 0; ms <= totalMs; ms += tickMs) {
        svg += Text(x(ms), axis, Num(ms / 1000) + " s", "middle");
    }
    return svg + "</svg>";
}
