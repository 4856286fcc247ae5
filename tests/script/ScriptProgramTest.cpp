// The script's structure without a window: loading (blocks, variables, includes) and the
// cursor that runs loops, tests and sets over a card's channels.
#include "script/core/ScriptProgram.h"
#include "script/core/ScriptCursor.h"
#include "script/core/ScriptVariables.h"

#include "ScriptFiles.h"

#include <gtest/gtest.h>

#include "CaseNames.h"
#include <algorithm>
#include <map>

namespace {

using scripttest::Files;
using scripttest::ReaderOf;

// What a run shows its observer, one line per call.
class CTrace : public IScriptBlocks {
public:
    void OnTestBegin(const std::string& name, const ScriptLocation& where) override {
        lines.push_back("begin \"" + name + "\" " + where.Text());
    }
    // The end line has no name. With nested tests, only its position in the trace tells which one
    // closed.
    void OnTestEnd() override { lines.push_back("end"); }
    void OnEmptyLoop(const ScriptLocation& where, const std::string& loop,
                     const std::string& why) override {
        lines.push_back("empty " + where.Text() + ": " + why + " (" + loop + ")");
    }

    // Trace appends the commands to this same vector, so one comparison checks both what happened
    // and the order of blocks and commands.
    std::vector<std::string> lines;
};

// The card of the runs: FXS on 1 and 2, FXO on 5, unless a kind is left out.
std::vector<int> Channels(const std::string& kind, bool withFxo) {
    if (kind == "fxs") {
        return {1, 2};
    }
    if (kind == "fxo") {
        return withFxo ? std::vector<int>{5} : std::vector<int>{};
    }
    // Whatever kind is neither "fxs" nor "fxo" gets the whole card, which is how "all" is
    // answered.
    return withFxo ? std::vector<int>{1, 2, 5} : std::vector<int>{1, 2};
}

// Every command a script hands out, as "SOURCE @ WHERE [TEST]", between the observer's lines;
// a failure ends it with "FAILED WHERE: MESSAGE".
std::vector<std::string> Trace(const std::string& text, bool withFxo = true,
                               const Files& files = {}) {
    CScriptProgram program;
    ScriptFailure failure;
    // A script that does not load yields exactly one line, starting with LOAD, and no cursor is
    // made. The load tests rely on that count of one.
    if (!LoadScript(text, "/t/main.pbx", ReaderOf(files), &program, &failure)) {
        return {"LOAD " + failure.where.Text() + ": " + failure.message};
    }
    CTrace trace;
    CScriptCursor cursor(program, trace);
    const auto channels = [withFxo](const std::string& kind) { return Channels(kind, withFxo); };
    ScriptCommand cmd;
    // What is neither Done nor Failed is taken for a command here, so this helper suits scripts
    // short enough that the cursor never gives the turn back without one.
    for (;;) {
        const CScriptCursor::Status status = cursor.Next(channels, &cmd, &failure);
        if (status == CScriptCursor::Status::Done) {
            break;
        }
        if (status == CScriptCursor::Status::Failed) {
            trace.lines.push_back("FAILED " + failure.where.Text() + ": " + failure.message);
            break;
        }
        // The location is asked of the cursor after the step, because it holds the loop values of
        // this pass as well as the command's line.
        std::string line = cmd.source + " @ " + cursor.Where().Text();
        // Outside a test block the name is empty and the brackets are left out, so a line without
        // them is itself a check that no test was open.
        if (!cursor.TestCase().empty()) {
            line += " [" + cursor.TestCase() + "]";
        }
        trace.lines.push_back(line);
    }
    return trace.lines;
}

using Lines = std::vector<std::string>;

TEST(ScriptLoopTest, RunsTheBodyOncePerChannelOfItsKind) {
    EXPECT_EQ(Trace("for N in fxs\n  phone $N offhook\nend\n"),
              (Lines{"phone 1 offhook @ line 2 (N=1)", "phone 2 offhook @ line 2 (N=2)"}));
    EXPECT_EQ(Trace("for N in fxo\nexpect line $N idle\nend\n"),
              (Lines{"expect line 5 idle @ line 2 (N=5)"}));
    EXPECT_EQ(Trace("for N in all\necho \"$N\"\nend\n"),
              (Lines{"echo \"1\" @ line 2 (N=1)", "echo \"2\" @ line 2 (N=2)",
                     "echo \"5\" @ line 2 (N=5)"}));
    // A range is taken as written, both ends included, and is not matched against the card: 7, 8
    // and 9 run although the card has only 1, 2 and 5.
    EXPECT_EQ(
        Trace("for N in 7-9\nexpect cell $N 1 \"FXS\"\nend\n"),
        (Lines{"expect cell 7 1 \"FXS\" @ line 2 (N=7)", "expect cell 8 1 \"FXS\" @ line 2 (N=8)",
               "expect cell 9 1 \"FXS\" @ line 2 (N=9)"}));
}

TEST(ScriptLoopTest, NestedLoopsNameEveryChannel) {
    // The inner loop starts afresh for each A, giving 1x3, 1x4, then 2x3, 2x4. The braces in ${A}x
    // are needed, since $Ax would name a variable Ax. A location lists the open loops from the
    // outermost in, and drops a loop once it has ended.
    EXPECT_EQ(Trace("for A in fxs\n for B in 3-4\n  echo \"${A}x$B\"\n end\n dump\nend\ndump\n"),
              (Lines{"echo \"1x3\" @ line 3 (A=1, B=3)", "echo \"1x4\" @ line 3 (A=1, B=4)",
                     "dump @ line 5 (A=1)", "echo \"2x3\" @ line 3 (A=2, B=3)",
                     "echo \"2x4\" @ line 3 (A=2, B=4)", "dump @ line 5 (A=2)", "dump @ line 7"}));
}

// Loops whose bodies hand out no command (only blocks, sets) are run a stretch at a time, of
// lines or of the bytes their values make: the caller gets its turn back between, rather than
// once every one of 57,600 tests has begun or 40 MB have been copied.
TEST(ScriptLoopTest, LoopsWithNothingToHandOutGiveTheCallerItsTurn) {
    struct Case {
        std::string script;
        size_t turns; // at least
        size_t begun; // tests, once all has run
    };
    for (const Case& c : {
             // The first script begins 240 * 240 = 57,600 tests. The second makes 4 * 100,000
             // bytes in each of 10 * 10 passes, 40,000,000 bytes in all, with so few lines run
             // that only the byte count can bring its turns about.
             Case{"for X in 1-240\nfor Y in 1-240\ntest \"t\"\nend\nend\nend\n", 17, 57600},
             Case{"set A \"" + std::string(100000, 'x') +
                      "\"\nfor X in 1-10\nfor Y in 1-10\nset B \"$A$A$A$A\"\nend\nend\n",
                  2, 0},
         }) {
        CScriptProgram program;
        ScriptFailure failure;
        ASSERT_TRUE(LoadScript(c.script, "/t/main.pbx", ReaderOf({}), &program, &failure));
        CTrace trace;
        CScriptCursor cursor(program, trace);
        const auto channels = [](const std::string& kind) { return Channels(kind, true); };
        ScriptCommand cmd;
        size_t turns = 0;
        CScriptCursor::Status status;
        // Each return before Done must be a bare turn. A Command would mean that a block or a set
        // was handed out, and a Failed would end the run early, so either stops the test at once.
        while ((status = cursor.Next(channels, &cmd, &failure)) != CScriptCursor::Status::Done) {
            ASSERT_NE(status, CScriptCursor::Status::Failed) << failure.message;
            ASSERT_NE(status, CScriptCursor::Status::Command) << cmd.source;
            ++turns;
        }
        // Only the start of the script is shown on failure, because the second one is over 100,000
        // bytes long.
        EXPECT_GE(turns, c.turns) << c.script.substr(0, 40);
        // Searching backwards from position 0 can match only at the start of the line, so this
        // counts the begin lines and passes over the end lines.
        const auto begun =
            std::count_if(trace.lines.begin(), trace.lines.end(),
                          [](const std::string& l) { return l.rfind("begin", 0) == 0; });
        EXPECT_EQ(static_cast<size_t>(begun), c.begun);
    }
}

TEST(ScriptLoopTest, ALoopOverNoChannelRunsNothingAndSaysSo) {
    // The empty loop is reported between the begin and end of the test that holds it, and the run
    // goes on with the line after.
    EXPECT_EQ(
        Trace("test \"lines\"\nfor N in fxo\nline $N stop\nend\nend\ndump\n", false),
        (Lines{"begin \"lines\" line 1", "empty line 2: the card has no FXO port (for N in fxo)",
               "end", "dump @ line 6"}));
}

TEST(ScriptLoopTest, TestCasesTakeTheirNameWhenTheyStart) {
    EXPECT_EQ(
        Trace("for N in fxs\ntest \"Port $N\"\nexpect phone $N idle\nend\nend\n"
              "expect rows 8\n"),
        (Lines{"begin \"Port 1\" line 2 (N=1)", "expect phone 1 idle @ line 3 (N=1) [Port 1]",
               "end", "begin \"Port 2\" line 2 (N=2)",
               "expect phone 2 idle @ line 3 (N=2) [Port 2]", "end", "expect rows 8 @ line 6"}));
}

TEST(ScriptLoopTest, AChecksTestIsTheInnermostBlock) {
    EXPECT_EQ(Trace("test \"card\"\nfor N in fxo\ntest \"line $N\"\ndump\nend\nend\ndump\nend\n"),
              (Lines{"begin \"card\" line 1", "begin \"line 5\" line 3 (N=5)",
                     "dump @ line 4 (N=5) [line 5]", "end", "dump @ line 7 [card]", "end"}));
}

TEST(ScriptVariableTest, SetValuesAreWholeWordsAndTakeEffectInOrder) {
    EXPECT_EQ(Trace("set NUMBER \"555 1234\"\nline 5 ring $NUMBER \"a\\\"b\"\n"
                    "set NUMBER \"${NUMBER}9\"\nset RANGE \"2-3\"\nfor N in $RANGE\n"
                    "type 1029 \"$NUMBER/$N costs $$5 $1\"\nend\n"),
              (Lines{"line 5 ring \"555 1234\" \"a\\\"b\" @ line 2",
                     "type 1029 \"555 12349/2 costs $5 $1\" @ line 6 (N=2)",
                     "type 1029 \"555 12349/3 costs $5 $1\" @ line 6 (N=3)"}));
    // HOME is never set, so this would be refused at load as an unknown variable if the doubled
    // dollar did not hide the name.
    EXPECT_EQ(Trace("echo \"$$HOME\"\n"), (Lines{"echo \"$HOME\" @ line 1"}));
}

TEST(ScriptVariableTest, ExpandsOnlyNamesAndResolvesDoubleDollars) {
    // A null answer means that the name is unknown. The value is static because the caller gets a
    // pointer to it, which must outlive the call.
    const VariableLookup lookup = [](const std::string& name) -> const std::string* {
        static const std::string n = "3";
        return name == "N" ? &n : nullptr;
    };
    std::string out;
    std::string unknown;
    // A dollar that starts no name stays as it is: alone, before a digit, before a brace that
    // never closes, or at the end. The braces in ${N}0 keep the 0 out of the name, giving 30.
    EXPECT_TRUE(ExpandVariables("S$N-${N}0 $$N $ $5 ${ $", lookup, &out, &unknown));
    EXPECT_EQ(out, "S3-30 $N $ $5 ${ $");
    // The longest name is taken: $NN is the unknown NN, not the value of N followed by an N. The
    // name is reported without its dollar.
    EXPECT_FALSE(ExpandVariables("x $NN", lookup, &out, &unknown));
    EXPECT_EQ(unknown, "NN");
    // The two dollars before C are used up as a pair, so C is no reference. A name may start with
    // an underscore and have digits after that.
    EXPECT_EQ(VariableReferences("$A${B}$$C$_d1"), (std::vector<std::string>{"A", "B", "_d1"}));
}

TEST(ScriptVariableTest, ABraceNamesTheVariableUpToTheFirstCloseAfterIt) {
    using Names = std::vector<std::string>;
    // The first brace runs to the first close and so holds "${A", which is no name. Reading then
    // resumes inside it, and ${A} is still found.
    EXPECT_EQ(VariableReferences("${${A}${ x}${B}x}${"), (Names{"A", "B"}));
    EXPECT_EQ(VariableReferences("${A}${}${1}${B"), (Names{"A"}));
    // However many open braces a word holds, it is read in one pass.
    std::string many;
    // No brace after the ${A} has a close, so looking to the end of the word for each of the
    // 500,000 would take time that grows with the square of their number.
    for (int i = 0; i < 500000; ++i) {
        many += "${";
    }
    EXPECT_EQ(VariableReferences(many + "${A}" + many), (Names{"A"}));
}

TEST(ScriptVariableTest, AVariableWhoseSetWasPassedOverStopsTheRun) {
    // The script loads, because the set of X stands above its use. Only the run finds that the
    // loop had no pass and the set was skipped.
    EXPECT_EQ(Trace("for N in fxo\nset X \"1\"\nend\necho $X\n", false),
              (Lines{"empty line 1: the card has no FXO port (for N in fxo)",
                     "FAILED line 4: variable $X has no value: its set has not run"}));
    // A line that reads only with its values in place is read when it runs.
    const Lines bad = Trace("set S \"talking\"\nexpect phone 1 $S\n");
    // The single line starts with FAILED rather than LOAD: the word was unknown at load, so the
    // arguments could be judged only at run time. The count is asserted first because the next
    // check reads bad[0].
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].rfind("FAILED line 2: bad arguments; usage: expect phone N idle|", 0), 0u)
        << bad[0];
}

struct LoadCase {
    const char* script;
    const char* error; // "LOAD WHERE: MESSAGE", a prefix of it
};

// GoogleTest finds this overload by the argument's type and shows the script when a case fails,
// instead of the struct's bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.script;
}

class ScriptLoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(ScriptLoadTest, RefusesBeforeAnythingRuns) {
    const Lines lines = Trace(GetParam().script);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(GetParam().error, 0), 0u) << lines[0];
}

// A loop's variable ends with its loop, a set counts only from the line after it, and one name
// cannot be both. Verbs, include paths and loop variable names must be written out, not taken from
// a variable. In the last row the valid dump before the bad verb does not run either.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptLoadTest,
    testing::Values(
        LoadCase{"dump\necho \"$X\"\n", "LOAD line 2: unknown variable $X"},
        LoadCase{"for N in fxs\nend\necho $N\n", "LOAD line 3: unknown variable $N"},
        LoadCase{"set X \"$X\"\n", "LOAD line 1: unknown variable $X"},
        LoadCase{"echo $X\nset X \"1\"\n", "LOAD line 1: unknown variable $X"},
        LoadCase{"for N in fxs\ndump\n", "LOAD line 1: for without end"},
        LoadCase{"test \"a\"\n", "LOAD line 1: test without end"},
        LoadCase{"dump\nend\n", "LOAD line 2: end without for or test"},
        LoadCase{"for N in fxs\nfor N in fxo\nend\nend\n",
                 "LOAD line 2: N is already the variable of the loop at line 1"},
        LoadCase{"set N \"1\"\nfor N in 1-2\nend\n", "LOAD line 2: N is set at line 1"},
        LoadCase{"for N in 1-2\nset N \"1\"\nend\n",
                 "LOAD line 2: N is the variable of the loop at line 1"},
        LoadCase{"set V \"click\"\n$V 1046\n", "LOAD line 2: a line starts with its verb"},
        LoadCase{"set F \"a.pbx\"\ninclude \"$F\"\n", "LOAD line 2: include reads its file"},
        LoadCase{"set V \"N\"\nfor $V in fxs\nend\n", "LOAD line 2: a variable's name is"},
        LoadCase{"for N in fxs\nend $N\n", "LOAD line 2: too many arguments; usage: end"},
        LoadCase{"dump\nclik 1\n", "LOAD line 2: unknown verb"}),
    probix::test::PrintedName());

TEST(ScriptIncludeTest, ReadsFilesRelativeToTheIncludingOneAndNamesTheirLines) {
    const Files files = {
        {"/t/lib/ports.pbx", "for N in fxs\ninclude \"one.pbx\"\nend\n"},
        {"/t/lib/one.pbx", "set WHO \"$N\"\nphone $WHO offhook\n"},
    };
    // "one.pbx" is looked for in /t/lib, beside the file that includes it. Variables pass both
    // ways: the included file reads the loop's N, and its WHO is still set in the main file, with
    // the last pass's value 2.
    EXPECT_EQ(Trace("dump\ninclude \"lib/ports.pbx\"\necho \"$WHO\"\n", true, files),
              (Lines{"dump @ line 1", "phone 1 offhook @ line 2 of /t/lib/one.pbx (N=1)",
                     "phone 2 offhook @ line 2 of /t/lib/one.pbx (N=2)", "echo \"2\" @ line 3"}));
}

TEST(ScriptIncludeTest, ACycleOrAnUnreadableFileIsAnErrorAtItsInclude) {
    const Files cycle = {
        {"/t/a.pbx", "dump\ninclude \"sub/b.pbx\"\n"},
        {"/t/sub/b.pbx", "include \"../a.pbx\"\n"},
    };
    // The chain starts at the file that comes round again, not at the main script, and the error
    // stands at the include that closes the circle. The path "../a.pbx" is reduced to /t/a.pbx, or
    // the two would not match.
    EXPECT_EQ(Trace("include \"a.pbx\"\n", true, cycle),
              (Lines{"LOAD line 1 of /t/sub/b.pbx: include cycle: /t/a.pbx includes "
                     "/t/sub/b.pbx includes /t/a.pbx"}));
    // No files are supplied here, yet the answer is a cycle and not an unreadable file, so the
    // chain is checked before the file is read.
    EXPECT_EQ(Trace("include \"main.pbx\"\n"),
              (Lines{"LOAD line 1: include cycle: /t/main.pbx includes /t/main.pbx"}));
    EXPECT_EQ(Trace("dump\ninclude \"gone.pbx\"\n"),
              (Lines{"LOAD line 2: cannot read the included file /t/gone.pbx: No such file or "
                     "directory"}));
    // A file's blocks close in that file.
    const Files open = {{"/t/open.pbx", "for N in fxs\n"}, {"/t/close.pbx", "end\n"}};
    EXPECT_EQ(Trace("include \"open.pbx\"\n", true, open),
              (Lines{"LOAD line 1 of /t/open.pbx: for without end in its file"}));
    // The main file's own loop is properly closed. The stray end is refused because it cannot
    // reach out to a block opened in the including file.
    EXPECT_EQ(Trace("for N in fxs\ninclude \"close.pbx\"\nend\n", true, open),
              (Lines{"LOAD line 1 of /t/close.pbx: end without for or test"}));
    // The same file twice, not inside itself, is no cycle.
    EXPECT_EQ(Trace("include \"close.pbx\"\n", true, {{"/t/close.pbx", "dump\n"}}),
              (Lines{"dump @ line 1 of /t/close.pbx"}));
}

} // namespace
