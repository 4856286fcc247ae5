// The run's results as one HTML page a person reads: a summary, then one section per test case
// (those that failed first, marked), each check with what it expected, what it saw and where,
// and a plot of every signal a check measured. Self-contained: no script, font, image or style
// sheet outside the file, and a Content-Security-Policy that lets a browser fetch nothing.
#pragma once

#include "script/core/RunResults.h"

#include <string>

// What the report says of the run besides its results.
struct RunInfo {
    std::string positions; // the card's positions: "240 positions: 120 FXS, 120 FXO"
    std::string version;   // the card's version as the console showed it
    std::string country;
    std::string commandLine;
};

std::string HtmlReport(const CRunResults& results, const RunInfo& info);
// The bytes the page's plot of one check's signal takes: up to a bar per stored level, which
// the run's bound on its results counts as such.
size_t HtmlPlotBytes(const CheckSignal& signal);
