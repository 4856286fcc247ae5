// The options the program was started with, as the command line gives them.
#pragma once

#include <string>

struct AppOptions {
    std::string profilePath;    // --profile; empty: the default location
    std::string scriptPath;     // --script
    std::string screenshotPath; // --screenshot
    std::string eventLogPath;   // --event-log: every log line is appended there too
    std::string simPositions;   // --sim, handed to the simulated card
    std::string benchFile;      // --bench-file: the simulated card's set-up
    std::string reportPath;     // --report: the script run's JUnit XML report
    std::string htmlReportPath; // --html-report: the script run's report for a person to read
    std::string commandLine;    // as the program was started, for the HTML report
    bool tap = false;           // --tap: TAP on standard output in place of the text lines
    std::string benchShotPath;  // --screenshot-bench: a PNG of the bench window at the end
    bool benchWindow = false;   // --bench: the bench window opens with the console
    bool virtualTime = false;   // --virtual-time
    bool offscreen = false;     // no display: runs offscreen
};
