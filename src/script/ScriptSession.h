// One run of a script against the console: steps through the commands one posted event at a
// time (so it goes on inside the modal loop of a dialog that an action opened), reports each
// check and ends the console when the script is done.
#pragma once

#include "app/WinApp.h"
#include "script/RunReporter.h"
#include "script/core/CheckPoll.h"
#include "script/core/CheckReport.h"
#include "script/core/HtmlReport.h"
#include "script/core/ScriptCommand.h"
#include "script/core/ScriptCursor.h"
#include "script/core/ScriptProgram.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CConsole;
class CDialog;
class QObject;
class QPixmap;

namespace vardex {
struct Bench;
}

// The channel table as the checks read it: the live one while the console runs, a copy of what
// it last showed once the console has ended (its window is gone then).
struct TableCopy {
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> rows;
    int selected = -1; // row index
};

// A check's signal being measured: the port, the direction, what has been read so far.
struct SignalTrace {
    int channel = 0;
    bool heard = true; // what the far end heard from the card, else what the card captured
    CheckSignal signal;
};

class CScriptSession : private IScriptBlocks {
public:
    CScriptSession(CConsole& console, const AppOptions& options, int* exitCode);
    ~CScriptSession() override;

    // Reads the script and the files it includes (relative to path, the script's file; to
    // the working folder for ""); a script that does not load ends the run at its first step.
    void Load(const std::string& text, const std::string& path = {});
    void LoadFailed(const std::string& message);
    // Posts the first step: it runs once the console's modal loop does.
    void Begin();

private:
    void Post(std::function<void()> work);
    void Step();
    // False when the command was a script error (already reported).
    bool Execute(const ScriptCommand& cmd);
    bool RunCommand(const ScriptCommand& cmd);
    void Settle();
    bool ConsoleEnded() const;
    // The topmost modal dialog still running; *unwinding when one above it has ended and its
    // loop has not returned yet.
    CDialog* Active(bool* unwinding) const;
    // The console's window is going: keeps what checks and the screenshot need of it, and runs
    // the rest of the script once the teardown has closed the card.
    void OnConsoleHidden();
    void RunAfterClose();
    TableCopy Table() const;
    void Finish();
    // A script error at the line that runs (m_where); the run stops.
    bool Error(const std::string& message);
    void Report(bool passed, const std::string& expected, const std::string& got);
    // False, and the run stopped with a script error at m_where, once the results kept for
    // the reports have grown past their bound.
    bool WithinBounds();
    // The next command of the script into m_current: Command; Busy when the cursor has run a
    // long stretch of the script's own lines without one yet; End when the script is done (or a
    // line that ran failed, already reported).
    enum class Next { Command, Busy, End };
    Next NextCommand();
    // The card's channels of a loop's kind, as the console's table shows them.
    std::vector<int> TableChannels(const std::string& kind) const;
    // The script's blocks, told to the reports.
    void OnTestBegin(const std::string& name, const ScriptLocation& where) override;
    void OnTestEnd() override;
    void OnEmptyLoop(const ScriptLocation& where, const std::string& loop,
                     const std::string& why) override;

    // ScriptCaptions.cpp
    // The command with each control named by its caption given its id in the active window;
    // a caption that no control or more than one shows is a script error.
    bool NameControls(const ScriptCommand& cmd, const CDialog& active, ScriptCommand* named);
    // ScriptActions.cpp
    bool Act(const ScriptCommand& cmd, CDialog& active);
    bool Wait(const ScriptCommand& cmd);
    // Lets ms pass (real or virtual) and hands the window what came; returns the ms that did.
    int64_t PassTime(int64_t ms);
    // A check with `within`: tried at once and after every block until it holds or its time
    // is up, reported once with what it saw last.
    bool CheckWithin(const ScriptCommand& cmd);
    bool SetClock(const ScriptCommand& cmd);
    // ScriptChecks.cpp
    bool CheckWindow(const ScriptCommand& cmd, CDialog& active);
    bool CheckConsole(const ScriptCommand& cmd);
    // ScriptBench.cpp
    // Every bench verb's channel numbers pass here before it runs: true when the card has the
    // device the argument names on that channel, else a script error ("channel 5 has no
    // telephone").
    bool FindDevice(const ScriptArg& arg);
    bool RunBench(const ScriptCommand& cmd);
    bool CheckBench(const ScriptCommand& cmd);
    // ScriptBenchWindow.cpp: the bench window's verbs, and its screenshot.
    bool BenchWindowVerb(const ScriptCommand& cmd);
    void KeepBenchShot();
    bool SaveBenchShot();
    // ScriptDump.cpp
    void Dump(CDialog& active) const;
    // ScriptSignals.cpp
    // Whether the check looks at a port's signal, and which: false for any other check.
    bool SignalSource(const ScriptCommand& cmd, SignalTrace* trace) const;
    // One block's level into the trace of the check that waits, if it measures a signal.
    void TraceBlock();
    // What the check measured (its trace, taken, and what it reads at its end); empty when it
    // measured no signal.
    CheckSignal MeasuredSignal(const ScriptCommand& cmd);
    std::string Country() const;
    // The card as the report describes it: its positions and the version the console showed.
    RunInfo CardInfo() const;

    CConsole& m_console;
    AppOptions m_options;
    int* m_exitCode;
    const vardex::Bench* m_bench;
    CScriptProgram m_program;
    std::unique_ptr<CScriptCursor> m_cursor;
    ScriptCommand m_current;   // the command that runs
    ScriptLocation m_where;    // where it stands
    CheckTry* m_try = nullptr; // while a check with `within` is tried: its outcome goes here
    CCheckReport m_report;
    std::unique_ptr<CRunReporter> m_reporter;
    bool m_loadFailed = false;
    ScriptFailure m_loadError;
    bool m_done = false;     // no more commands run
    bool m_finished = false; // the summary is out
    bool m_endedSeen = false;
    int m_closeAttempts = 0;
    std::unique_ptr<QObject> m_context; // what posted steps are bound to
    std::unique_ptr<QObject> m_watcher;
    std::optional<TableCopy> m_endTable;
    std::unique_ptr<QPixmap> m_endShot;
    std::unique_ptr<QPixmap> m_endBenchShot; // the bench window as it last looked, if it was open
    std::optional<SignalTrace> m_trace;      // while a check that measures a signal waits
    mutable std::string m_country;           // as the console last showed them
    std::string m_cardVersion;
};
