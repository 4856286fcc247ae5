// The HTML report's plots, as inline SVG elements. Drawn here, in a few hundred lines, rather
// than by a library: none packaged for C++ writes SVG without a GUI toolkit or a script
// engine, and a plot of a few bars and one line needs no more than this.
#pragma once

#include <string>
#include <vector>

// The level read (dBm0) on a scale, the check's limits as a band; red when outside them.
std::string LevelPlot(double levelDbm0, double minDbm0, double maxDbm0);
// The spectrum (CheckSignal's bins, dBm0) as a line, a dashed marker at each expected Hz.
std::string SpectrumPlot(const std::vector<float>& binsDbm0, const std::vector<int>& expectedHz);
// The signal's presence block by block (20 ms each) as on/off bars; with expected set, the
// expected cadence below it (ms on, off, ...; empty for a continuous tone), its first burst
// where the signal first came.
std::string TimelinePlot(const std::vector<float>& blocksDbm0, bool expected,
                         const std::vector<int>& expectedCadenceMs);
