// The runner in the program's own window on the recording card, which has no bench: steps,
// modal dialogs, the end of the console, reports and exit codes.
#include "app/WinApp.h"
#include "clock/Clock.h"
#include "console/Console.h"
#include "script/ScriptRunner.h"

#include "ConsoleFixture.h"
#include "FakeCard.h"
#include "ScriptRun.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include "CaseNames.h"
#include <filesystem>

namespace {

using RunResult = ScriptRunResult;

class ScriptSessionTest : public ConsoleFixture {
protected:
    ScriptSessionTest() : ConsoleFixture(std::nullopt, Open::ByTest) {}

    // Runs the console modally with the script, as the program does.
    RunResult RunScript(const std::string& text, bool virtualTime = false) {
        AppOptions options;
        options.profilePath = ProfilePath();
        options.virtualTime = virtualTime;
        return RunScriptModally(options, text);
    }
};

struct SessionCase {
    const char* name;
    const char* script;
    int exit;
    const char* out; // a part of standard output
    const char* err; // a part of standard error ("" for none expected)
};

void PrintTo(const SessionCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptSessionCases : public ScriptSessionTest,
                           public testing::WithParamInterface<SessionCase> {};

TEST_P(ScriptSessionCases, ExitCodeAndReport) {
    const SessionCase& c = GetParam();
    RunResult run = RunScript(c.script);
    EXPECT_EQ(run.exit, c.exit) << run.out << run.err;
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    if (c.err[0] != 0) {
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptSessionCases,
    testing::Values(
        SessionCase{"AllHold", "expect rows 0\nexpect dialog 102\n", 0, "2 passed, 0 failed\n", ""},
        SessionCase{"CheckFails", "expect rows 2\nexpect rows 0\n", 1,
                    "FAIL line 1: expected 2 got 0 (expect rows 2)\n1 passed, 1 failed\n", ""},
        SessionCase{"BenchVerbWithoutBench", "expect rows 0\nphone 1 offhook\nexpect rows 0\n", 2,
                    "1 passed, 0 failed", "ERROR line 2: no bench: the card library has none"},
        SessionCase{"BenchCheckWithoutBench", "expect sent 1 CMD_START_RING\n", 2,
                    "0 passed, 0 failed", "ERROR line 1: no bench"},
        SessionCase{"UnreadableLineRunsNothing", "click 2\nbogus\n", 2, "0 passed, 0 failed",
                    "ERROR line 2: unknown verb \"bogus\""},
        SessionCase{"ThroughTheCadenceDialog",
                    "click 1080\nexpect dialog 132\nexpect text 1023 \"1000\"\nclick 2\n"
                    "expect dialog 102\n",
                    0, "3 passed, 0 failed", ""},
        SessionCase{"DialogLeftOpen", "click 1080\nexpect dialog 132\n", 0, "1 passed, 0 failed",
                    ""},
        SessionCase{"EscEndsTheConsole", "key Esc\nexpect closed\nexpect rows 0\n", 0,
                    "2 passed, 0 failed", ""},
        SessionCase{"StillOpen", "key Enter\nexpect closed\n", 1,
                    "FAIL line 2: expected closed got open (expect closed)", ""},
        SessionCase{"WindowAfterTheEnd", "click 2\nexpect text 1048 \"\"\n", 2,
                    "0 passed, 0 failed", "ERROR line 2: the console has ended"},
        SessionCase{"ClockInRealTime", "clock \"2026-01-01 00:00:00\"\n", 2, "0 passed",
                    "ERROR line 1: clock needs virtual time"},
        SessionCase{"ListHasNoText", "expect text 1000 \"\"\n", 2, "0 passed",
                    "ERROR line 1: control 1000 has no text to check"},
        SessionCase{"ButtonIsNoCheckBox", "expect checked 1046\n", 2, "0 passed",
                    "is no check box or radio button"},
        SessionCase{"LabelIsNoDropDown", "expect choice 1048 0\n", 2, "0 passed",
                    "is no drop-down list"},
        SessionCase{"UnknownColumn", "expect cell 1 \"Status\" \"\"\n", 2, "0 passed",
                    "the table has no column \"Status\""},
        SessionCase{"MissingRow", "expect cell 3 \"Type\" \"FXS\"\n", 1,
                    "FAIL line 1: expected \"FXS\" got no row 3 (expect cell 3 \"Type\" \"FXS\")",
                    ""},
        SessionCase{"DisabledButton", "click 1047\n", 2, "0 passed", "ERROR line 1:"},
        SessionCase{"EscapedReport", "expect text 1048 \"No\\tSelected\"\n", 1,
                    "expected \"No\\tSelected\" got \"No Selected Channel!\" "
                    "(expect text 1048 \"No\\tSelected\")",
                    ""}),
    probix::test::PrintedName());

TEST_F(ScriptSessionTest, ChecksSeeTheEventsTheActionBrought) {
    // The card reports its channels during the open; the events cross the queue, and the
    // next step drains them before it checks.
    fake::FakeCard::Get().SetDuringOpen(
        [] { fake::FakeCard::Get().DeliverString(MakeEventWord(DEV_CHANNEL, 0), "S\x02O\x03"); });
    RunResult run = RunScript("click 1046\n"
                              "expect text 1048 \"Open Device Success!\"\n"
                              "expect rows 2\n"
                              "expect cell 2 \"Type\" \"FXO\"\n"
                              "expect log \"MSG: DEV_CHANNEL : S\\x02O\\x03\"\n"
                              "expect profile Country \"30\"\n");
    EXPECT_EQ(run.exit, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("5 passed, 0 failed"), std::string::npos) << run.out;
    EXPECT_EQ(fake::FakeCard::Get().CountOf("open"), 1u);
}

TEST_F(ScriptSessionTest, EndingTheScriptClosesTheCardOnce) {
    RunResult run = RunScript("expect rows 0\n");
    EXPECT_EQ(run.exit, 0);
    EXPECT_EQ(fake::FakeCard::Get().CountOf("close"), 1u);
}

TEST_F(ScriptSessionTest, VirtualWaitMovesTheLocalClockExactly) {
    // 14:07:03 and a second and a half later: the log's minute:second prefix shows 07:04.
    fake::FakeCard::Get().SetDuringOpen(
        [] { fake::FakeCard::Get().DeliverString(MakeEventWord(DEV_CHANNEL, 0), "S\x02"); });
    RunResult run = RunScript("clock \"2026-12-18 14:07:03\"\n"
                              "wait 1.5s\n"
                              "click 1046\n"
                              "dump\n",
                              true);
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_NE(run.out.find("\"07:04-MSG: DEV_CHANNEL : S\\x02\""), std::string::npos) << run.out;
}

TEST_F(ScriptSessionTest, UnreadableScriptEndsTheConsole) {
    AppOptions options;
    options.scriptPath = (m_dir / "missing.pbx").string();
    int exit = -1;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        const std::unique_ptr<CConsole> made = MakeConsole();
        CConsole& console = *made;
        StartScript(console, options, &exit);
        console.DoModal();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exit, 2);
    EXPECT_NE(err.find("ERROR: cannot read the script " + options.scriptPath), std::string::npos)
        << err;
    EXPECT_NE(out.find("0 passed, 0 failed"), std::string::npos) << out;
}

// Should a real file dialog come up (the answer lost), it is rejected instead of waiting for a
// person; the check after it then fails.
void RejectShownDialog(int turns) {
    QTimer::singleShot(0, [turns] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
                return;
            }
        }
        if (turns > 0) {
            RejectShownDialog(turns - 1);
        }
    });
}

TEST_F(ScriptSessionTest, FileAnswersGoToTheNextFileDialog) {
    // No handler of this console opens a file dialog on its own, so the test opens the next
    // one after the run, as the audio panel's "..." buttons do.
    const std::string filter = "Wave File (*.wav)|*.wav||";
    RunResult run = RunScript("file \"clip one.wav\"\n");
    ASSERT_EQ(run.exit, 0) << run.err;
    CFileDialog chosen(true, filter, 0u);
    RejectShownDialog(10000);
    EXPECT_EQ(chosen.DoModal(), IDOK);
    EXPECT_EQ(chosen.GetPathName(), "clip one.wav");

    run = RunScript("file cancel\n");
    ASSERT_EQ(run.exit, 0) << run.err;
    CFileDialog cancelled(true, filter, 0u);
    RejectShownDialog(10000);
    EXPECT_NE(cancelled.DoModal(), IDOK);
    EXPECT_EQ(cancelled.GetPathName(), "");
}

// A run keeps its cases, checks and printed lines for the reports, and loops repeat them: past
// 256 MiB the run stops with a script error at the line that passed it, be it a command (a check
// that holds, so that nothing is printed) or a block that starts within the cursor's step.
TEST_F(ScriptSessionTest, ResultsKeptPastTheirBoundStopTheRun) {
    std::string half = "set A \"x\"\n"; // 2^19 bytes once doubled on 19 lines
    for (int i = 0; i < 19; ++i) {
        half += "set A \"$A$A\"\n";
    }
    const std::string loops = "for X in 1-240\nfor Y in 1-240\n";
    // The 512th of half a MiB passes the bound: X=3, Y=32.
    const std::string error = "ERROR line 23 (X=3, Y=32): the run's results would be larger "
                              "than 256 MiB (the test cases, checks and printed lines kept for "
                              "the reports)";
    struct Case {
        std::string body;
        std::string summary;
    };
    for (const Case& c : {
             Case{"test \"$A\"\nend\n", "0 passed, 0 failed\n"},
             Case{"expect profile \"$A\" \"\"\n", "512 passed, 0 failed\n"},
         }) {
        const RunResult run = RunScript(half + loops + c.body + "end\nend\n", true);
        EXPECT_EQ(run.exit, 2) << run.err.substr(0, 500);
        EXPECT_NE(run.err.find(error), std::string::npos) << run.err.substr(0, 500);
        EXPECT_NE(run.out.find(c.summary), std::string::npos) << run.out.substr(0, 500);
    }
}

TEST(DemoScriptTest, OpensTheCardAndChecksIt) {
    const std::string demo = DemoScript();
    EXPECT_NE(demo.find("click 1046"), std::string::npos);
    EXPECT_NE(demo.find("expect text 1048 \"Open Device Success!\""), std::string::npos);
}

} // namespace
