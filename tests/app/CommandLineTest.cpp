/*
 * Checks how arguments become options, an error, or a request for help or the version, and how the
 * program then picks a display platform and decides on its bench window. Most checks are tables: a
 * row holds the inputs and the expected result, and one parameterized body runs them. Expected
 * options are built by With from the defaults and compared by Same, so a row also proves that the
 * options it does not mention stayed untouched. The platform functions take the display settings
 * as arguments, so no test has to change the environment.
 */
#include "app/core/CommandLine.h"

#include <sstream>

#include "CaseNames.h"
#include <gtest/gtest.h>

namespace {

// The name ends up in the test's name, so it must be unique within its table and made of letters,
// digits or underscores.
struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    AppOptions expected;
};

// Takes a plain function pointer, so the lambdas of the tables cannot capture anything.
AppOptions With(void (*fill)(AppOptions&)) {
    AppOptions o;
    fill(o);
    return o;
}

// Compares field by field: a field of AppOptions that is not listed here can differ without
// failing a test.
bool Same(const AppOptions& a, const AppOptions& b) {
    return a.profilePath == b.profilePath && a.scriptPath == b.scriptPath &&
           a.screenshotPath == b.screenshotPath && a.eventLogPath == b.eventLogPath &&
           a.simPositions == b.simPositions && a.virtualTime == b.virtualTime &&
           a.offscreen == b.offscreen && a.reportPath == b.reportPath && a.tap == b.tap &&
           a.benchShotPath == b.benchShotPath && a.benchWindow == b.benchWindow &&
           a.htmlReportPath == b.htmlReportPath;
}

class CommandLineGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CommandLineGood, FillsTheOptions) {
    AppOptions options;
    std::string error;
    // An assertion, because comparing the options after a failed parse would tell nothing; the
    // parser's own message is printed instead.
    ASSERT_EQ(ParseCommandLine(GetParam().args, &options, &error), CommandLineResult::Run) << error;
    EXPECT_TRUE(Same(options, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineGood,
    ::testing::Values(
        GoodCase{"none", {}, AppOptions{}},
        GoodCase{
            "script", {"--script", "a.txt"}, With([](AppOptions& o) { o.scriptPath = "a.txt"; })},
        GoodCase{"equalsForm", {"--profile=/p.ini"}, With([](AppOptions& o) {
                     // The value may be joined with "=" or follow as the next argument; both forms
                     // fill the same field.
                     o.profilePath = "/p.ini";
                 })},
        GoodCase{"all",
                 {"--script", "s", "--virtual-time", "--screenshot", "x.png", "--profile", "p",
                  "--event-log", "e.log", "--sim", "fxs=4"},
                 With([](AppOptions& o) {
                     o.scriptPath = "s";
                     o.virtualTime = true;
                     o.screenshotPath = "x.png";
                     o.profilePath = "p";
                     o.eventLogPath = "e.log";
                     o.simPositions = "fxs=4";
                 })},
        GoodCase{"lastWins", {"--sim", "a", "--sim", "b"}, With([](AppOptions& o) {
                     // A repeated --sim takes the last value, unlike --script, whose repetition is
                     // an error in the table below.
                     o.simPositions = "b";
                 })},
        GoodCase{"reports", {"--tap", "--report=r.xml", "--script", "s"}, With([](AppOptions& o) {
                     // The report options come before the --script they depend on, so the parser
                     // can check that dependency no earlier than the end of the arguments.
                     o.scriptPath = "s";
                     o.reportPath = "r.xml";
                     o.tap = true;
                 })},
        GoodCase{
            "htmlReport", {"--script", "s", "--html-report", "r.html"}, With([](AppOptions& o) {
                o.scriptPath = "s";
                o.htmlReportPath = "r.html";
            })},
        GoodCase{"bench", {"--bench", "--screenshot-bench", "b.png"}, With([](AppOptions& o) {
                     // Neither bench option needs a script, in contrast to the report options.
                     o.benchWindow = true;
                     o.benchShotPath = "b.png";
                 })}),
    [](const auto& info) { return std::string(info.param.name); });

// The message is compared whole, so a change in the parser's wording has to be made here too.
struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

class CommandLineBad : public ::testing::TestWithParam<BadCase> {};

// What the options hold after an error is left open: nothing here looks at them.
TEST_P(CommandLineBad, IsAnError) {
    AppOptions options;
    std::string error;
    EXPECT_EQ(ParseCommandLine(GetParam().args, &options, &error), CommandLineResult::Error);
    EXPECT_EQ(error, GetParam().error);
}

// A flag given a value is reported as an unknown option with its "=1" included. Nothing after "="
// counts as a missing value. A second --script fails even when it names the same file, and the
// message gives both. The row for --report without a value includes a script, so that the missing
// value is its one error.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineBad,
    ::testing::Values(
        BadCase{"unknown", {"--fast"}, "unknown option: --fast"},
        BadCase{"positional", {"file.txt"}, "unknown option: file.txt"},
        BadCase{"missingValue", {"--script"}, "--script needs a value"},
        BadCase{"emptyEquals", {"--sim="}, "--sim needs a value"},
        BadCase{"flagWithValue", {"--virtual-time=1"}, "unknown option: --virtual-time=1"},
        BadCase{"benchWithValue", {"--bench=1"}, "unknown option: --bench=1"},
        BadCase{"benchShotWithoutFile", {"--screenshot-bench"}, "--screenshot-bench needs a value"},
        BadCase{"scriptTwice",
                {"--script", "a.pbx", "--script=b.pbx"},
                "--script given twice (a.pbx, then b.pbx)"},
        BadCase{"scriptTwiceSameFile",
                {"--script", "a.pbx", "--virtual-time", "--script", "a.pbx"},
                "--script given twice (a.pbx, then a.pbx)"},
        BadCase{"reportWithoutValue", {"--script", "a.pbx", "--report"}, "--report needs a value"},
        BadCase{"reportWithoutScript", {"--report", "r.xml"}, "--report needs --script"},
        BadCase{
            "htmlReportWithoutScript", {"--html-report", "r.html"}, "--html-report needs --script"},
        BadCase{"tapWithoutScript", {"--tap", "--sim", "S2"}, "--tap needs --script"},
        BadCase{"tapWithValue", {"--script", "a.pbx", "--tap=1"}, "unknown option: --tap=1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Help and version end the parse at once: the --bogus behind them would otherwise be an unknown
// option.
TEST(CommandLineHelp, StopsParsing) {
    AppOptions options;
    std::string error;
    EXPECT_EQ(ParseCommandLine({"--help", "--bogus"}, &options, &error), CommandLineResult::Help);
    EXPECT_EQ(ParseCommandLine({"-h"}, &options, &error), CommandLineResult::Help);
    EXPECT_EQ(ParseCommandLine({"--version", "--bogus"}, &options, &error),
              CommandLineResult::Version);
}

// Every option the parser takes, with the form the usage text shows it in.
struct UsageCase {
    // Holds whatever makes the option valid by itself, hence the added --script for the report
    // options.
    std::vector<std::string> args;
    const char* shown;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// UsageCase. Failures then show the option instead of raw bytes.
void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.shown;
}

class CommandLineUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineUsage, ListsEveryOptionTheParserTakes) {
    AppOptions options;
    std::string error;
    // Not compared with Run, because --help and --version are accepted with results of their own.
    EXPECT_NE(ParseCommandLine(GetParam().args, &options, &error), CommandLineResult::Error)
        << error;
    // The blanks around the form make the match exact: "  --bench " is not satisfied by the line
    // for --bench-file.
    EXPECT_NE(UsageText("probix").find(std::string("  ") + GetParam().shown + " "),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineUsage,
    ::testing::Values(UsageCase{{"--script", "f"}, "--script FILE"},
                      UsageCase{{"--virtual-time"}, "--virtual-time"},
                      UsageCase{{"--screenshot", "f"}, "--screenshot FILE"},
                      UsageCase{{"--profile", "f"}, "--profile FILE"},
                      UsageCase{{"--event-log", "f"}, "--event-log FILE"},
                      UsageCase{{"--sim", "S2"}, "--sim POSITIONS"},
                      UsageCase{{"--bench-file", "f"}, "--bench-file FILE"},
                      UsageCase{{"--script", "s", "--report", "f"}, "--report FILE"},
                      UsageCase{{"--script", "s", "--html-report", "f"}, "--html-report FILE"},
                      UsageCase{{"--script", "s", "--tap"}, "--tap"},
                      UsageCase{{"--bench"}, "--bench"},
                      UsageCase{{"--screenshot-bench", "f"}, "--screenshot-bench FILE"},
                      UsageCase{{"--version"}, "--version"}, UsageCase{{"--help"}, "-h, --help"}),
    probix::test::PrintedName());

// The options' descriptions form one column, continued lines included, within 80 columns.
TEST(CommandLineUsageText, DescriptionsStartInOneColumnWithin80Columns) {
    // Three kinds of line are told apart: an option begins with two blanks and a dash, a continued
    // description with two blanks, and other lines are checked for length alone.
    std::istringstream text(UsageText("probix"));
    std::string line;
    size_t column = 0;
    int options = 0;
    while (std::getline(text, line)) {
        EXPECT_LE(line.size(), 80u) << line;
        if (line.rfind("  -", 0) == 0) {
            // The search starts after the indent. A single blank, as in "--script FILE", belongs
            // to the form; two or more end it. In "  --tap   Text" the gap is at 7 and the
            // description at 10.
            const size_t gap = line.find("  ", 2);
            ASSERT_NE(gap, std::string::npos) << line;
            const size_t at = line.find_first_not_of(' ', gap);
            // The first option sets the column for the rest; 0 means that none has been seen yet.
            column = column == 0 ? at : column;
            EXPECT_EQ(at, column) << line;
            ++options;
        } else if (line.rfind("  ", 0) == 0) {
            // An indented line ahead of the first option fails here, as the column is still 0.
            EXPECT_EQ(line.find_first_not_of(' '), column) << line;
        }
    }
    // Without a minimum, a usage text whose lines no longer begin as expected would pass with
    // nothing checked.
    EXPECT_GE(options, 10);
}

// A blank brings quotes around the whole argument, and an empty argument becomes a pair of quotes
// so that it is not lost. An apostrophe cannot stand inside single quotes: the quote is closed,
// the apostrophe escaped and the quote opened again.
TEST(CommandLineText, QuotesWhatAShellWouldSplit) {
    EXPECT_EQ(CommandLineText({"probix", "--sim", "S2 O3", "--script=a.probix", "it's", ""}),
              "probix --sim 'S2 O3' --script=a.probix 'it'\\''s' ''");
}

TEST(CommandLineVersion, NamesTheProgramAndQt) {
    EXPECT_EQ(VersionText("1.0", "6.4.2"), "probix 1.0 (Qt 6.4.2)\n");
}

// A null pointer stands for a variable that is not set.
struct DisplayCase {
    const char* name;
    const char* display;
    const char* wayland;
    const char* platform;
    bool offscreen;
};

class OffscreenPlatform : public ::testing::TestWithParam<DisplayCase> {};

// One of the three is enough to rule out the offscreen platform; a chosen platform counts even
// when no display is given.
TEST_P(OffscreenPlatform, OnlyWithoutAnyDisplayOrChosenPlatform) {
    const DisplayCase& c = GetParam();
    EXPECT_EQ(NeedsOffscreenPlatform(c.display, c.wayland, c.platform), c.offscreen);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffscreenPlatform,
                         ::testing::Values(DisplayCase{"unset", nullptr, nullptr, nullptr, true},
                                           DisplayCase{"empty", "", "", "", true},
                                           DisplayCase{"x11", ":0", nullptr, nullptr, false},
                                           DisplayCase{"wayland", nullptr, "wayland-0", nullptr,
                                                       false},
                                           DisplayCase{"chosen", nullptr, nullptr, "xcb", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected list is separated by semicolons, the form in which Qt takes several platforms to
// try in order.
struct PlatformCase {
    const char* name;
    const char* qtPlatform;
    const char* sessionType;
    const char* tried;
};

class PlatformList : public ::testing::TestWithParam<PlatformCase> {};

// Qt aborts when none of the platforms can start. The offscreen one needs no display, so with it
// at the end the program still comes up.
TEST_P(PlatformList, EndsOffscreenSoThatAMissingDisplayIsNoAbort) {
    const PlatformCase& c = GetParam();
    EXPECT_EQ(PlatformsToTry(c.qtPlatform, c.sessionType), c.tried);
}

// A chosen platform outweighs the session: "xcb" in a Wayland session gives "xcb;offscreen"
// without wayland. Offscreen is added once, and entries are compared whole, so "offscreenx" does
// not pass for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformList,
    ::testing::Values(PlatformCase{"x11Session", "", "x11", "xcb;offscreen"},
                      PlatformCase{"noSession", "", "", "xcb;offscreen"},
                      PlatformCase{"waylandSession", "", "wayland", "wayland;xcb;offscreen"},
                      PlatformCase{"chosen", "xcb", "wayland", "xcb;offscreen"},
                      PlatformCase{"chosenList", "wayland;xcb", "", "wayland;xcb;offscreen"},
                      PlatformCase{"alreadyOffscreen", "xcb;offscreen", "", "xcb;offscreen"},
                      PlatformCase{"offscreenFirst", "offscreen", "", "offscreen"},
                      PlatformCase{"similarName", "offscreenx", "", "offscreenx;offscreen"}),
    [](const auto& info) { return std::string(info.param.name); });

// With both given the X display wins; with neither, the text is a placeholder instead of an empty
// name.
TEST(DisplayName, IsTheXDisplayElseTheWaylandOne) {
    EXPECT_EQ(DisplayName(":9", "wayland-0"), ":9");
    EXPECT_EQ(DisplayName("", "wayland-0"), "wayland-0");
    EXPECT_EQ(DisplayName(nullptr, nullptr), "(none)");
}

// Without --bench, the window opens when three things hold together: a simulated card, a display
// and no script. The second to fourth rows each break one of them.
TEST(BenchAtStart, OpensWithTheConsoleOnTheSimulatedCardOnADisplayWithoutAScript) {
    struct Case {
        const char* name;
        void (*fill)(AppOptions&);
        bool simulated;
        bool opens;
    };
    const Case cases[] = {
        {"display, no script", [](AppOptions&) {}, true, true},
        {"a real card", [](AppOptions&) {}, false, false},
        {"offscreen", [](AppOptions& o) { o.offscreen = true; }, true, false},
        {"a script", [](AppOptions& o) { o.scriptPath = "s.pbx"; }, true, false},
        {"the demo, offscreen",
         [](AppOptions& o) {
             o.offscreen = true;
             o.scriptPath = "/tmp/probix-demo";
         },
         true, false},
        {"--bench with a script",
         [](AppOptions& o) {
             // Both obstacles are set along with --bench, which shows that the explicit request
             // outweighs them together.
             o.benchWindow = true;
             o.scriptPath = "s.pbx";
             o.offscreen = true;
         },
         true, true},
    };
    for (const Case& c : cases) {
        // One test runs the whole table, so the name tells which row failed, and the expectation
        // lets the remaining rows run.
        EXPECT_EQ(OpensBenchAtStart(With(c.fill), c.simulated), c.opens) << c.name;
    }
}

} // namespace
