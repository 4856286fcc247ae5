// The progress of a long run on standard error: which test case runs and how many are done.
// Nothing is shown in the first seconds, so that short runs print exactly what they always
// did, nor while no test case has begun (a plain script has none); then one line that is
// rewritten in place on a terminal, or a plain line per change for a log.
#pragma once

#include <functional>
#include <string>

class CRunProgress {
public:
    using Clock = std::function<double()>; // wall-clock seconds, any origin
    using Write = std::function<void(const std::string&)>;

    static constexpr double kQuietSeconds = 2.0;

    CRunProgress(Clock clock, Write write, bool terminal, double quietSeconds = kQuietSeconds);

    // As the run goes (each case's start, each check): running is the case that runs now
    // (empty between cases), done how many have ended.
    void Update(const std::string& running, int done);
    // A line of the run goes to standard output: a terminal's progress line is cleared first
    // (the two streams share the screen), and drawn again at the next update.
    void Clear();
    // The run is over: a terminal's line is ended so that the summary starts on a line of its
    // own.
    void Finish();

private:
    Clock m_clock;
    Write m_write;
    bool m_terminal;
    double m_start;
    double m_quiet;
    bool m_shown = false;
    std::string m_lastRunning;
    int m_lastDone = -1;
};

// "probix: 3 test cases done, running "FXS port 4"".
std::string ProgressText(const std::string& running, int done);
