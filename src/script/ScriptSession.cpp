/*
 * Runs a loaded script against the console as a chain of posted steps. Step waits until a window
 * can take a command, gets one from the cursor, runs it and posts the next step. Check results
 * pass through Report and script errors through Error, and the run ends in Finish, which closes
 * open dialogs, writes the outputs and stores the exit code. If the console hides before the
 * script is done, OnConsoleHidden keeps a copy of the table and RunAfterClose runs the remaining
 * commands in a plain loop. m_done stops further commands; m_finished keeps the ending from
 * running twice.
 */
#include "script/ScriptSession.h"

#include "app/core/ErrorOutput.h"
#include "app/core/ResourceIds.h"
#include "benchwin/BenchLink.h"
#include "card/core/TableColumns.h"
#include "card/core/TableTexts.h"
#include "clock/Clock.h"
#include "console/Console.h"
#include "script/core/ScriptBounds.h"
#include "script/core/ScriptFile.h"

#include <vardex/bench.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// Notices the console window being hidden: its modal run has ended and the window is being
// torn down, its controls still there. Nothing runs the script's loop after that, so the rest
// of the script runs from here.
class CHideWatcher : public QObject {
public:
    explicit CHideWatcher(std::function<void()> hidden) : m_hidden(std::move(hidden)) {}

protected:
    // A spontaneous hide comes from the window system, for instance when the window is minimised,
    // and does not mean that the console has ended. The event is passed on in either case.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            m_hidden();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_hidden;
};

// Finish gives the modal dialogs left open this many turns of their loops to close.
constexpr int kCloseAttempts = 100;

} // namespace

CScriptSession::CScriptSession(CConsole& console, const AppOptions& options, int* exitCode)
    : m_console(console), m_options(options), m_exitCode(exitCode), m_bench(FindBench()),
      m_reporter(std::make_unique<CRunReporter>(options, options.scriptPath)),
      m_context(std::make_unique<QObject>()) {
    // With virtual time the program's clock and the bench card's switch together, before any
    // script line runs, so that waits and the card follow the same kind of time.
    if (m_options.virtualTime) {
        CClock::UseVirtual(true);
        if (m_bench != nullptr) {
            m_bench->card->SetVirtualTime(true);
        }
    }
}

CScriptSession::~CScriptSession() = default;

void CScriptSession::Load(const std::string& text, const std::string& path) {
    const ScriptReader read = [](const std::string& file, std::string* content) {
        return ReadScriptFile(file, content);
    };
    if (!LoadScript(text, path, read, &m_program, &m_loadError)) {
        // Drops whatever was read before the failure. The cursor is still created, over an empty
        // program, and Step reports the load error before it would ask the cursor for a command.
        m_program = CScriptProgram{};
        m_loadFailed = true;
    }
    m_cursor = std::make_unique<CScriptCursor>(m_program, static_cast<IScriptBlocks&>(*this));
}

void CScriptSession::LoadFailed(const std::string& message) {
    m_program = CScriptProgram{};
    m_cursor = std::make_unique<CScriptCursor>(m_program, static_cast<IScriptBlocks&>(*this));
    m_loadFailed = true;
    m_loadError = ScriptFailure{ScriptLocation{m_options.scriptPath, false, 0, {}}, message};
}

// Sets m_where both for a command and for a failure, so that later messages name the right line. A
// failure is reported here and returned as End: callers treat it like a normal end, and the exit
// code tells the two apart.
CScriptSession::Next CScriptSession::NextCommand() {
    ScriptFailure failure;
    const auto channels = [this](const std::string& kind) { return TableChannels(kind); };
    switch (m_cursor->Next(channels, &m_current, &failure)) {
    case CScriptCursor::Status::Command:
        m_where = m_cursor->Where();
        return Next::Command;
    case CScriptCursor::Status::Busy:
        return Next::Busy;
    case CScriptCursor::Status::Failed:
        m_where = failure.where;
        Error(failure.message);
        return Next::End;
    case CScriptCursor::Status::Done:
        break;
    }
    return Next::End;
}

// Channel numbers are row indexes plus one. With rows FXS, FXO, FXS, "fxs" gives 1 and 3, "fxo"
// gives 2 and "all" gives 1, 2, 3. A row too short to have a type column counts as no port.
std::vector<int> CScriptSession::TableChannels(const std::string& kind) const {
    const TableCopy table = Table();
    std::vector<int> channels;
    for (size_t row = 0; row < table.rows.size(); ++row) {
        const std::string& type =
            COL_TYPE < table.rows[row].size() ? table.rows[row][COL_TYPE] : std::string();
        const bool port = type == TYPE_FXS || type == TYPE_FXO;
        if ((kind == "all" && port) || (kind == "fxs" && type == TYPE_FXS) ||
            (kind == "fxo" && type == TYPE_FXO)) {
            channels.push_back(static_cast<int>(row) + 1);
        }
    }
    return channels;
}

void CScriptSession::Begin() {
    Post([this] { Step(); });
}

void CScriptSession::Post(std::function<void()> work) {
    // Bound to the session: steps still queued when it goes are dropped with it.
    QTimer::singleShot(0, m_context.get(), std::move(work));
}

// Without a watcher the answer is false, so a console that has not been shown yet is not taken for
// one that has ended.
bool CScriptSession::ConsoleEnded() const {
    return m_endedSeen || (m_watcher != nullptr &&
                           (!m_console.IsWindowCreated() || !m_console.Window()->isVisible()));
}

// Walks from the top of the modal stack down. With the console visible and a hidden dialog above
// it, the console is returned and *unwinding is true; callers then try again later instead of
// acting on a window whose loop is not yet in control.
CDialog* CScriptSession::Active(bool* unwinding) const {
    *unwinding = false;
    std::vector<CDialog*> stack = CDialog::ModalStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        CDialog* dialog = *it;
        if (dialog->IsWindowCreated() && dialog->Window()->isVisible()) {
            return dialog;
        }
        *unwinding = true;
    }
    return nullptr;
}

// Handling window events can queue new card events, hence the second drain. It can also destroy
// the console, so the window is tested again before its card link is used.
void CScriptSession::Settle() {
    if (!m_console.IsWindowCreated()) {
        return;
    }
    m_console.CardLink().DrainEvents();
    QCoreApplication::processEvents();
    if (m_console.IsWindowCreated()) {
        m_console.CardLink().DrainEvents();
    }
}

void CScriptSession::Step() {
    if (m_done) {
        return;
    }
    if (m_watcher == nullptr) {
        if (!m_console.IsWindowCreated() || !m_console.Window()->isVisible()) {
            Post([this] { Step(); }); // the console's loop has not shown it yet
            return;
        }
        m_watcher = std::make_unique<CHideWatcher>([this] { OnConsoleHidden(); });
        m_console.Window()->installEventFilter(m_watcher.get());
        // The updates its controls posted when they were shown, taken before the first Settle
        // draws the window: it is then drawn once, rather than its controls again right after.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    }
    // Reported only after the window has been shown, so that Finish finds a running console to
    // close.
    if (m_loadFailed) {
        m_where = m_loadError.where;
        Error(m_loadError.message);
        m_done = true;
        Finish();
        return;
    }
    if (ConsoleEnded()) {
        return; // the watcher runs the rest
    }
    bool unwinding = false;
    if (Active(&unwinding) == nullptr || unwinding) {
        Post([this] { Step(); }); // a dialog's loop is returning: run once it has
        return;
    }
    Settle();
    // Settle runs event handlers that may open or close dialogs, so the answer from before it can
    // be stale and the active dialog is looked up again.
    CDialog* active = Active(&unwinding);
    if (ConsoleEnded() || active == nullptr || unwinding) {
        Post([this] { Step(); });
        return;
    }
    const Next next = NextCommand();
    if (next == Next::Busy) {
        Post([this] { Step(); }); // the window's loop runs before the script goes on
        return;
    }
    if (next == Next::End) {
        m_done = true;
        Finish();
        return;
    }
    const ScriptCommand& cmd = m_current;
    if (cmd.ActsOnWindow()) {
        // Posted first, so that the script goes on inside any modal loop this action opens
        // (the menu posts its own, after the command it queues).
        if (cmd.verb != Verb::MenuAbout) {
            Post([this] { Step(); });
        }
        // Act works on a copy. A modal loop that it opens runs further steps, and those overwrite
        // m_current, which cmd refers to, while this call is still on the stack. Do not read cmd
        // after Act.
        ScriptCommand named;
        if (!NameControls(cmd, *active, &named) || !Act(named, *active)) {
            // The step posted above may still be queued; it sees m_done and returns at once.
            m_done = true;
            Finish();
            return;
        }
        return;
    }
    if (!Execute(cmd) || !WithinBounds()) {
        m_done = true;
        Finish();
        return;
    }
    Post([this] { Step(); });
}

bool CScriptSession::Execute(const ScriptCommand& cmd) {
    return cmd.within >= 0 ? CheckWithin(cmd) : RunCommand(cmd);
}

// Also serves RunAfterClose, when no dialog is active. Checks on a window's controls then fail as
// script errors, while console checks go on to CheckConsole and bench verbs can still run.
bool CScriptSession::RunCommand(const ScriptCommand& cmd) {
    const bool ended = ConsoleEnded();
    bool unwinding = false;
    CDialog* active = ended ? nullptr : Active(&unwinding);
    switch (cmd.verb) {
    case Verb::File:
        CFileDialog::AnswerNext(cmd.args[0].text);
        return true;
    case Verb::FileCancel:
        CFileDialog::CancelNext();
        return true;
    case Verb::Wait:
        return Wait(cmd);
    case Verb::Clock:
        return SetClock(cmd);
    case Verb::Echo:
        m_reporter->OnEcho(cmd.args[0].text);
        return true;
    case Verb::Dump:
    case Verb::ExpectText:
    case Verb::ExpectState:
    case Verb::ExpectChoice:
    case Verb::ExpectCount:
    case Verb::ExpectSlider:
    case Verb::ExpectDialog:
    case Verb::ExpectTitle: {
        if (active == nullptr) {
            return Error("the console has ended");
        }
        if (cmd.verb == Verb::Dump) {
            Dump(*active);
            return true;
        }
        ScriptCommand named;
        return NameControls(cmd, *active, &named) && CheckWindow(named, *active);
    }
    case Verb::ExpectRows:
    case Verb::ExpectCell:
    case Verb::ExpectSelectedRow:
    case Verb::ExpectLog:
    case Verb::ExpectLogLines:
    case Verb::ExpectProfile:
    case Verb::ExpectClosed:
        return CheckConsole(cmd);
    default:
        break;
    }
    // Step sends window actions to Act, so one that gets this far comes after the console has
    // ended.
    if (cmd.ActsOnWindow()) {
        return Error("the console has ended");
    }
    if (m_bench == nullptr) {
        return Error("no bench: the card library has none");
    }
    // FindDevice reports the error itself, so returning false is enough. Only the arguments
    // counted in given are looked up.
    for (size_t i = 0; i < cmd.given; ++i) {
        if (!FindDevice(cmd.args[i])) {
            return false;
        }
    }
    if (cmd.UsesBenchWindow()) {
        return BenchWindowVerb(cmd);
    }
    return cmd.IsCheck() ? CheckBench(cmd) : RunBench(cmd);
}

void CScriptSession::OnConsoleHidden() {
    if (m_endedSeen) {
        return;
    }
    // Set before anything else, so that a second hide event is ignored and queued steps see that
    // the console has ended and leave the rest to RunAfterClose.
    m_endedSeen = true;
    if (m_done) {
        return; // the script's own end closed it: nothing runs after
    }
    // m_endTable is still empty here, so Table reads the live list. From this assignment on it
    // returns the copy, which is what lets checks on rows and cells work without the window.
    m_endTable = Table();
    if (!m_options.screenshotPath.empty()) {
        // Taken now because Finish will run after the window has been destroyed.
        m_endShot = std::make_unique<QPixmap>(m_console.Window()->grab());
    }
    KeepBenchShot();
    // Bound to the session's life: the console may outlive a session that a test replaced.
    QPointer<QObject> alive = m_context.get();
    m_console.AfterDestroy([this, alive] {
        if (alive != nullptr) {
            RunAfterClose();
        }
    });
}

TableCopy CScriptSession::Table() const {
    if (m_endTable) {
        return *m_endTable;
    }
    TableCopy copy;
    const CListCtrl& table = m_console.View().Table();
    for (int c = 0; c < table.GetColumnCount(); ++c) {
        copy.titles.push_back(table.GetColumnTitle(c));
    }
    for (int r = 0; r < table.GetItemCount(); ++r) {
        std::vector<std::string>& row = copy.rows.emplace_back();
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            row.push_back(table.GetItemText(r, c));
        }
    }
    copy.selected = table.GetNextItem(-1, LVNI_SELECTED);
    return copy;
}

void CScriptSession::RunAfterClose() {
    if (m_done) {
        return;
    }
    // No event loop is left to yield to, so Busy just asks the cursor again, where Step would post
    // itself.
    for (Next next = NextCommand(); next != Next::End; next = NextCommand()) {
        if (next == Next::Command && (!Execute(m_current) || !WithinBounds())) {
            break;
        }
    }
    m_done = true;
    Finish();
}

// Closes at most one dialog per turn and posts itself again, because each EndDialog needs its
// modal loop to return before the dialog below can be closed. Turns spent waiting for an unwinding
// loop count too; after kCloseAttempts turns it writes the results even if a dialog is still open.
void CScriptSession::Finish() {
    if (m_finished) {
        return;
    }
    if (!ConsoleEnded() && m_closeAttempts < kCloseAttempts) {
        bool unwinding = false;
        CDialog* top = Active(&unwinding);
        if (unwinding || (top != nullptr && top != &m_console)) {
            ++m_closeAttempts;
            if (!unwinding) {
                top->EndDialog(IDCANCEL);
            }
            Post([this] { Finish(); });
            return;
        }
    }
    m_finished = true;
    // Starts from the result of the checks. Any output that cannot be written below replaces it
    // with ScriptFailed, so a run whose checks all passed can still end as a script error.
    int exit = m_report.Exit();
    if (!m_options.screenshotPath.empty()) {
        const QString path = QString::fromStdString(m_options.screenshotPath);
        // Uses the picture kept when the console was hidden, if there is one, else grabs the live
        // window. With neither available the screenshot counts as not written.
        const bool saved = m_endShot != nullptr ? m_endShot->save(path, "PNG")
                                                : m_console.IsWindowCreated() &&
                                                      m_console.Window()->grab().save(path, "PNG");
        if (!saved) {
            const std::string message = "cannot write the screenshot " + m_options.screenshotPath;
            PrintError("ERROR: " + message);
            m_reporter->OnError({m_options.scriptPath, 0, message, ""});
            exit = CCheckReport::ScriptFailed;
        }
    }
    if (!m_options.benchShotPath.empty() && !SaveBenchShot()) {
        exit = CCheckReport::ScriptFailed;
    }
    for (const CRunReporter::Unwritten& report : m_reporter->Finish(CardInfo())) {
        PrintError("ERROR: cannot write the report " + report.path + ": " + report.why);
        exit = CCheckReport::ScriptFailed;
    }
    m_reporter->PrintLine(m_report.Summary());
    // Stored before the console is closed below, so the value is in place when its modal loop
    // returns.
    if (m_exitCode != nullptr) {
        *m_exitCode = exit;
    }
    if (!ConsoleEnded() && m_console.IsWindowCreated()) {
        m_console.EndDialog(IDCANCEL);
    }
}

// Returns false every time, so that a command can report and fail in one statement. The location
// is left out when m_where has no line.
bool CScriptSession::Error(const std::string& message) {
    PrintError(CCheckReport::ErrorText(m_where.line > 0 ? m_where.Text() : "", message));
    m_report.AddError();
    m_reporter->OnError(
        {m_where.file, m_where.line, message, m_where.line > 0 ? m_where.Text() : ""});
    return false;
}

void CScriptSession::Report(bool passed, const std::string& expected, const std::string& got) {
    // While a check is being retried its outcome goes to the caller's CheckTry, and nothing is
    // counted or printed. Early failures of a check that holds later therefore leave no trace in
    // the results.
    if (m_try != nullptr) {
        *m_try = CheckTry{passed, expected, got};
        return;
    }
    // The check as it ran: its variables' values in place, so that a loop's check names its
    // channel.
    if (m_console.IsWindowCreated()) {
        // Refreshed with each reported check while the window exists. CardInfo reads the stored
        // values at the end of the run, when the window may be gone. Country is called for its
        // side effect of updating m_country.
        m_cardVersion = m_console.GetDlgItemText(IDC_VERSION);
        Country();
    }
    m_reporter->OnCheck({m_where.file, m_where.line, m_current.source, passed, expected, got,
                         m_where.Text(), MeasuredSignal(m_current)});
    if (passed) {
        m_report.Pass();
        return;
    }
    m_report.AddFailure();
    m_reporter->PrintLine(CCheckReport::FailText(m_where.Text(), expected, got, m_current.source));
    m_cursor->LeaveTest();
}

// Exactly kMaxKeptBytes is still allowed. Past it the cursor is stopped as well as the error
// reported, because the callers inside a block callback have no way to return a failure to the
// cursor.
bool CScriptSession::WithinBounds() {
    if (m_reporter->KeptBytes() <= kMaxKeptBytes) {
        return true;
    }
    m_cursor->Stop();
    return Error("the run's results would be larger than " + BytesText(kMaxKeptBytes) +
                 " (the test cases, checks and printed lines kept for the reports)");
}

// Blocks run inside the cursor's step, which may go through many of them before it hands out a
// command: the bound is looked at here too.
void CScriptSession::OnTestBegin(const std::string& name, const ScriptLocation& where) {
    m_reporter->OnCaseBegin(name, where.file, where.line);
    if (m_reporter->KeptBytes() > kMaxKeptBytes) {
        // A block's opening line is not a command, so m_where still names an earlier one; it is
        // moved here for the error to point at this block.
        m_where = where;
        WithinBounds();
    }
}

void CScriptSession::OnTestEnd() {
    m_reporter->OnCaseEnd();
}

// An empty loop is a note, not a check: it adds neither a pass nor a failure, so the exit code
// does not change.
void CScriptSession::OnEmptyLoop(const ScriptLocation& where, const std::string& loop,
                                 const std::string& why) {
    m_reporter->OnEmptyLoop(where.file, where.line, loop, why);
    m_reporter->PrintLine("NOTE " + where.Text() + ": " + why + ": the loop runs nothing (" + loop +
                          ")");
    if (m_reporter->KeptBytes() > kMaxKeptBytes) {
        m_where = where;
        WithinBounds();
    }
}
