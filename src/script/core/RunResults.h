// What a script run found, for its reports: every check with the test case it belongs to,
// where it is written and what it saw, the script error that stopped the run, and the loops
// that ran over no channel. The runner tells a CRunObserver as the run goes; CRunResults keeps
// it all, case by case, for the reports written at the end.
#pragma once

#include "script/core/CheckSignal.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct CheckOutcome {
    std::string file; // the script file that holds the check (an included file names its own)
    int line = 0;
    std::string check; // the line as it ran (its variables' values in place), without its comment
    bool passed = false;
    // In their shown form (VisibleText for texts), as the FAIL line gives them.
    std::string expected;
    std::string seen;
    // Where the text lines say it is ("line 12 (N=3)", "line 4 of lib/a.pbx"); when empty,
    // the reports name the file and line.
    std::string where;
    CheckSignal signal{}; // what it measured of a port's signal, for the HTML report's plots
};

struct ScriptFault {
    std::string file;
    int line = 0; // 0: not about a line (the script could not be read)
    std::string message;
    std::string where; // as for a check
};

class CRunObserver {
public:
    virtual ~CRunObserver() = default;
    // A `test` block begins and ends; the checks between belong to it. Blocks may nest: a
    // check belongs to the innermost one. Checks outside every block belong to the script's
    // own case, named after the script.
    virtual void OnCaseBegin(const std::string& name, const std::string& file, int line) = 0;
    virtual void OnCaseEnd() = 0;
    virtual void OnCheck(const CheckOutcome& check) = 0;
    // The script error that stops the run, in the case that was running.
    virtual void OnError(const ScriptFault& error) = 0;
    // A loop over a kind or range that holds no channel of the open card: its body ran no
    // time. loop is the loop's line as written ("for N in fxo"), why what the card lacks
    // ("the card has no FXO port").
    virtual void OnEmptyLoop(const std::string& file, int line, const std::string& loop,
                             const std::string& why) = 0;
    // A line the script prints (echo, dump), without its line feed.
    virtual void OnEcho(const std::string& text) = 0;
};

struct CaseResult {
    std::string name;
    std::string file;
    int line = 0;     // where its block begins; 0 for the script's own case
    bool open = true; // its block has not ended yet
    int passed = 0;
    std::vector<CheckOutcome> failures;
    std::vector<CheckOutcome> checks; // every check, passed or not, in the order they ran
    std::optional<ScriptFault> error;
    std::string skipped; // why it ran nothing (an empty loop), else empty
    std::string output;  // what the script printed while it ran, a line feed after each
    double seconds = 0;  // from its first event to its end, on the results' clock
    double started = 0;

    bool Failed() const { return !failures.empty(); }
};

class CRunResults : public CRunObserver {
public:
    using Clock = std::function<double()>; // seconds, any origin

    // script: the script's file as given (its case and the suite are named after it).
    explicit CRunResults(std::string script, Clock clock = {});

    void OnCaseBegin(const std::string& name, const std::string& file, int line) override;
    void OnCaseEnd() override;
    void OnCheck(const CheckOutcome& check) override;
    void OnError(const ScriptFault& error) override;
    void OnEmptyLoop(const std::string& file, int line, const std::string& loop,
                     const std::string& why) override;
    void OnEcho(const std::string& text) override;

    // Ends every case still open (the run stopped inside a block, or the script ended).
    void Close();

    const std::string& Script() const { return m_script; }
    // The script's file name without its folder and extension: "port-test" for
    // "examples/port-test.probix".
    std::string ScriptName() const;
    // In the order they began (the script's own case where its first check or error was).
    const std::vector<CaseResult>& Cases() const { return m_cases; }
    // The case that runs now: the innermost open block, else null.
    const CaseResult* Running() const;
    int Ended() const { return m_ended; }
    double Seconds() const;
    // About what the results hold in memory: every case, check and line printed is kept until
    // the end, so a run that repeats them without end is stopped by this.
    size_t KeptBytes() const { return m_kept; }

    // Called with each case as it ends (the script's own case ends with Close).
    std::function<void(const CaseResult&)> onCaseEnded;

private:
    CaseResult& Current();
    double Now() const { return m_clock ? m_clock() : 0.0; }
    void End(size_t index);

    std::string m_script;
    Clock m_clock;
    double m_start = 0;
    std::vector<CaseResult> m_cases;
    std::vector<size_t> m_open; // indices of the open blocks, innermost last
    std::optional<size_t> m_scriptCase;
    int m_ended = 0;
    size_t m_kept = 0;
};
