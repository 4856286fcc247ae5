// The script language in the console on the simulated card: loops over the open card's
// channels, test blocks, variables, echo and includes, each script with the output and exit
// status it must give.
#include "BenchScriptFixture.h"

#include "CaseNames.h"
#include <fstream>

namespace {

// A card of two telephones, one exchange line and an empty position, open.
const std::string kOpen = "card channels \"S1 S1 O1 X0\"\nclick 1046\nwait 100ms\n";

// One script and what it must give. Scripts that begin with kOpen have three lines before their
// own first line, so the line numbers in the expected messages start at 4 for them.
struct LanguageCase {
    const char* name;
    std::string script;
    // In these cases 0 means that no check failed, 1 that at least one did, and 2 that an error
    // ended the script.
    int exit;
    std::string out;      // standard output, whole
    std::string err = ""; // a part of standard error ("" for none at all)
};

// Prints the short name instead of the script, which runs over many lines.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

// ScriptBenchTest already brings the GoogleTest fixture, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second testing::Test base.
class ScriptLanguageTest : public ScriptBenchTest,
                           public testing::WithParamInterface<LanguageCase> {};

TEST_P(ScriptLanguageTest, GivesItsOutputAndStatus) {
    const LanguageCase& c = GetParam();
    const ScriptRunResult run = RunScript(c.script);
    EXPECT_EQ(run.exit, c.exit) << run.out << run.err;
    EXPECT_EQ(run.out, c.out);
    // With no error expected, only the word ERROR is ruled out; other text on standard error does
    // not fail the case.
    if (c.err.empty()) {
        EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
    } else {
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
}

// On the card of kOpen, fxs gives 1 and 2, fxo gives 3, and all skips the empty position 4, while
// the range 7-8 runs without regard to the card. A loop over nothing prints a NOTE and leaves the
// status at 0. In NestedChecks the inner body runs twice, so two idle checks pass and two ringing
// checks fail. $$ stands for a plain $. The stamp 12181115 comes from the clock set in that
// script: December 18, 11:15.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptLanguageTest,
    testing::Values(
        LanguageCase{"EveryKind",
                     kOpen + "for N in fxs\necho \"fxs $N\"\nend\n"
                             "for N in fxo\necho \"fxo $N\"\nend\n"
                             "for N in all\necho \"all $N\"\nend\n"
                             "for N in 7-8\necho \"range $N\"\nend\n",
                     0,
                     "fxs 1\nfxs 2\nfxo 3\nall 1\nall 2\nall 3\nrange 7\nrange 8\n"
                     "0 passed, 0 failed\n"},
        LanguageCase{"NoChannel",
                     "card channels \"S1 S1\"\nclick 1046\nwait 100ms\n"
                     "for N in fxo\nline $N ring \"1\" \"x\"\nend\nclick 1047\n"
                     "for N in all\necho \"$N\"\nend\n",
                     0,
                     "NOTE line 4: the card has no FXO port: the loop runs nothing (for N in fxo)\n"
                     "NOTE line 8: the card has no FXS or FXO port: the loop runs nothing (for N "
                     "in all)\n0 passed, 0 failed\n"},
        LanguageCase{"NestedChecks",
                     kOpen + "for A in fxs\nfor B in fxo\nexpect phone $A idle\n"
                             "expect line $B ringing\nend\nend\n",
                     1,
                     "FAIL line 7 (A=1, B=3): expected ringing got idle (expect line 3 ringing)\n"
                     "FAIL line 7 (A=2, B=3): expected ringing got idle (expect line 3 ringing)\n"
                     "2 passed, 2 failed\n"},
        LanguageCase{"SetAndEcho",
                     kOpen + "set KIND \"FXO\"\nset SAY \"line $KIND \\\"3\\\"\"\necho \"$SAY\"\n"
                             "expect cell 3 \"Type\" $KIND\necho $$KIND\n",
                     0, "line FXO \"3\"\n$KIND\n1 passed, 0 failed\n"},
        LanguageCase{"DeadlinePassesAtItsFirstBlock",
                     kOpen + "line 3 ring \"5551234\" \"Bench\"\nexpect line 3 ringing within 10s\n"
                             "expect cell 3 \"Caller ID/Name\" \"\"\n", // long before 10 s
                     0, "2 passed, 0 failed\n"},
        LanguageCase{
            "DeadlineFailsWithWhatItSawLast",
            "clock \"2026-12-18 11:15:00\"\n" + kOpen +
                "line 3 ring \"5551234\" \"Bench\"\n"
                "expect cell 3 \"Caller ID/Name\" \"nobody\" within 10s\n"
                "expect line 3 seized within 500ms\n",
            1,
            "FAIL line 6: expected \"nobody\" got \"5551234/Bench|12181115\" (expect cell 3 "
            "\"Caller ID/Name\" \"nobody\" within 10s)\n"
            "FAIL line 7: expected seized got ringing (expect line 3 seized within 500ms)\n"
            "0 passed, 2 failed\n"},
        LanguageCase{"CaptionsNameButtonsCheckBoxesAndRadios",
                     "click \"Open\"\nwait 100ms\nexpect disabled \"Open\"\n"
                     "expect enabled \"Close\"\nclick-row 1\nclick \"Echo Cancellation\"\n"
                     "expect checked \"Echo Cancellation\"\nclick \"Busy Tone\"\n"
                     "expect checked 1057\nexpect unchecked \"No Tone\"\n",
                     0, "5 passed, 0 failed\n"},
        LanguageCase{"CaptionsOfTheActiveDialog",
                     kOpen + "click-row 1\nclick 1080\nexpect dialog 132\nclick \"OK\"\n"
                             "expect dialog 102\n",
                     0, "2 passed, 0 failed\n"},
        LanguageCase{"CaptionOfTwoControls", kOpen + "click \"Stop\"\n", 2, "0 passed, 0 failed\n",
                     "probix: ERROR line 4: \"Stop\" is the caption of 2 controls in dialog 102 ("},
        LanguageCase{"CaptionOfNoButton", kOpen + "click \"FXO\"\n", 2, "0 passed, 0 failed\n",
                     "probix: ERROR line 4: no button, check box or radio button in dialog 102 "
                     "reads \"FXO\""},
        LanguageCase{"UnknownVariable", kOpen + "echo \"$N\"\n", 2, "0 passed, 0 failed\n",
                     "probix: ERROR line 4: unknown variable $N"},
        LanguageCase{"ErrorInALoopNamesTheChannel", kOpen + "for N in all\nphone $N offhook\nend\n",
                     2, "0 passed, 0 failed\n",
                     "probix: ERROR line 5 (N=3): channel 3 has no telephone"}),
    probix::test::PrintedName());

// Each pass of a loop opens its own block, because the channel number is part of the block's name.
// The range 4-4 is a loop of one pass over the empty position, whose type reads NULL.
TEST_F(ScriptBenchTest, TestBlocksNamedByTheirChannelHoldTheirChecks) {
    const ScriptRunResult run = RunScript(
        kOpen + "expect rows 4\nfor N in fxs\ntest \"Port $N\"\nexpect phone $N idle\n"
                "expect cell $N \"Type\" \"FXO\"\nend\nend\nfor N in 4-4\ntest \"Spare $N\"\n"
                "expect cell $N \"Type\" \"NULL\"\nend\nend\n",
        true, true);
    EXPECT_EQ(run.exit, 1);
    const std::string script = (m_dir / "script.pbx").string();
    std::string failures;
    for (int port = 1; port <= 2; ++port) {
        const std::string n = std::to_string(port);
        failures += "not ok " + n + " - Port " + n +
                    "\n"
                    "  ---\n"
                    "  severity: fail\n"
                    "  message: 'line 8 (N=" +
                    n + "): expected \"FXO\" got \"FXS\" (expect cell " + n +
                    " \"Type\" \"FXO\")'\n  failures:\n    - file: '" + script +
                    "'\n      line: 8\n      check: 'expect cell " + n +
                    " \"Type\" \"FXO\"'\n      expected: '\"FXO\"'\n      seen: '\"FXS\"'\n  ...\n";
    }
    // The check outside the blocks, expect rows 4, runs first but is reported last, under the name
    // script. The plan 1..4 follows the entries, when their number is known.
    EXPECT_EQ(run.out, "TAP version 13\n" + failures + "ok 3 - Spare 4\nok 4 - script\n1..4\n");
}

TEST_F(ScriptBenchTest, IncludedLinesReportTheirOwnFileAndACycleNamesTheChain) {
    std::filesystem::create_directories(m_dir / "lib");
    const std::string ports = (m_dir / "lib" / "ports.pbx").string();
    const std::string check = (m_dir / "lib" / "check.pbx").string();
    // ports.pbx names check.pbx without a folder, and it is found beside ports.pbx in lib. The
    // temporary stream closes at the end of the statement, so the file is complete before the
    // script runs.
    std::ofstream(ports) << "for N in fxs\ninclude \"check.pbx\"\nend\n";
    std::ofstream(check) << "# one port\nexpect phone $N ringing\n";
    const ScriptRunResult run = RunScript(kOpen + "include \"" + ports + "\"\n");
    EXPECT_EQ(run.exit, 1);
    EXPECT_EQ(run.out, "FAIL line 2 of " + check +
                           " (N=1): expected ringing got idle (expect phone 1 ringing)\n"
                           "FAIL line 2 of " +
                           check +
                           " (N=2): expected ringing got idle (expect phone 2 ringing)\n"
                           "0 passed, 2 failed\n");

    // Replaces check.pbx so that it includes the file that includes it, which closes the cycle.
    std::ofstream(check) << "include \"ports.pbx\"\n";
    const ScriptRunResult cycle = RunScript("dump\ninclude \"" + ports + "\"\n");
    EXPECT_EQ(cycle.exit, 2);
    EXPECT_EQ(cycle.out, "0 passed, 0 failed\n"); // nothing ran, not even the dump
    EXPECT_NE(cycle.err.find("probix: ERROR line 1 of " + check + ": include cycle: " + ports +
                             " includes " + check + " includes " + ports),
              std::string::npos)
        << cycle.err;
}

} // namespace
