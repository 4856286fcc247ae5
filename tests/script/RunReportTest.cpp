// The reports of a run, from the results the runner hands over: the JUnit document as a CI
// server reads it (parsed back with Qt's XML reader), the TAP stream, the texts both carry,
// and the progress of a long run.
#include "script/core/JUnitReport.h"
#include "script/core/ReportText.h"
#include "script/core/RunProgress.h"
#include "script/core/RunResults.h"
#include "script/core/TapReport.h"

#include "JUnitShape.h"

#include <gtest/gtest.h>

namespace {

CheckOutcome Check(int line, bool passed, const std::string& seen = "\"NULL\"",
                   const std::string& where = "") {
    return {"ports.probix", line, "expect cell 3 \"Type\" \"FXS\"", passed, "\"FXS\"", seen, where};
}

// A run of three port cases in a loop, the second failing twice, then a check outside any
// block, a loop over no channel, and a case stopped by a script error.
void Play(CRunObserver& run) {
    for (int port = 1; port <= 3; ++port) {
        run.OnCaseBegin("port " + std::to_string(port), "ports.probix", 4);
        run.OnEcho("ringing <port " + std::to_string(port) + ">");
        run.OnCheck(Check(5, port != 2));
        run.OnCheck(Check(6, port != 2, "\"FXO\"", "line 6 (N=" + std::to_string(port) + ")"));
        run.OnCaseEnd();
    }
    run.OnCheck(Check(9, true));
    run.OnEmptyLoop("ports.probix", 10, "for N in fxo", "the card has no FXO port");
    run.OnCaseBegin("closing", "ports.probix", 12);
    run.OnCheck(Check(13, false));
    run.OnError({"lib/bench.probix", 2, "channel 9 has no telephone", ""});
}

TEST(JUnitReportTest, ListsEveryCaseWithItsOutcome) {
    CRunResults results("tests/ports.probix");
    Play(results);
    results.Close();
    const JUnitShape shape = ReadJUnit(JUnitReport(results));
    ASSERT_EQ(shape.problem, "");
    EXPECT_EQ(shape.suite, "ports");
    struct Row {
        const char* name;
        const char* status;
        const char* message;
    };
    const Row rows[] = {
        {"port 1", "passed", ""},
        {"port 2", "failure",
         "ports.probix line 5: expected \"FXS\" got \"NULL\" (expect cell 3 \"Type\" \"FXS\")"},
        {"port 3", "passed", ""},
        {"ports", "passed", ""}, // the script's own case, where its first check was
        {"for N in fxo (line 10)", "skipped",
         "the loop ran over no channel: the card has no FXO port"},
        {"closing", "error", "lib/bench.probix line 2: channel 9 has no telephone"},
    };
    ASSERT_EQ(shape.cases.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(shape.cases[i].name, rows[i].name);
        EXPECT_EQ(shape.cases[i].status, rows[i].status) << rows[i].name;
        EXPECT_EQ(shape.cases[i].message, rows[i].message) << rows[i].name;
    }
    // Every check that did not hold is in the text, with the value seen.
    EXPECT_NE(shape.Find("port 2")->text.find("line 6 (N=2): expected \"FXS\" got \"FXO\""),
              std::string::npos);
    EXPECT_EQ(shape.Find("port 3")->output, "ringing <port 3>\n");
    // The failures before the error stay in the error's text.
    EXPECT_NE(shape.Find("closing")->text.find("line 13: expected"), std::string::npos);
}

TEST(JUnitReportTest, AnEmptyRunIsOneSuiteWithoutCases) {
    CRunResults results("");
    results.Close();
    const JUnitShape shape = ReadJUnit(JUnitReport(results));
    EXPECT_EQ(shape.problem, "");
    EXPECT_EQ(shape.suite, "script");
    EXPECT_TRUE(shape.cases.empty());
}

TEST(JUnitReportTest, HostileTextsStayValidXml) {
    // Names and seen values come from scripts and from the card: any byte at all.
    const std::string hostile[] = {
        "<testcase name=\"x\"/>",
        "a & b ' \" ]]> c",
        std::string("nul \0 byte", 10),
        "bell \x07 esc \x1b del \x7f",
        "latin-1 caf\xe9",
        "overlong \xc0\xaf surrogate \xed\xa0\x80 noncharacter \xef\xbf\xbe",
        "cut \xe2\x82",
        "line\nfeed\ttab\rreturn",
        "&#1; &amp; &lt;",
    };
    for (const std::string& text : hostile) {
        CRunResults results("x.probix");
        results.OnCaseBegin(text, text, 1);
        results.OnCheck({text, 2, text, false, text, text, text});
        results.OnCaseEnd();
        results.OnCaseBegin(text, "x.probix", 3);
        results.OnError({text, 4, text, text});
        results.Close();
        const JUnitShape shape = ReadJUnit(JUnitReport(results));
        ASSERT_EQ(shape.problem, "") << text;
        ASSERT_EQ(shape.cases.size(), 2u) << text;
        // The name reads back as the text shows it, and stays one line in an attribute.
        EXPECT_EQ(shape.cases[0].name, PrintableText(text, true)) << text;
        EXPECT_NE(shape.cases[0].message.find(PrintableText(text, true)), std::string::npos);
        EXPECT_EQ(shape.cases[1].status, "error");
    }
}

TEST(ReportTextTest, KeepsValidUtf8AndShowsEveryOtherByte) {
    struct Row {
        std::string in;
        std::string out;
    };
    const Row rows[] = {
        {"plain ASCII", "plain ASCII"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x9e", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x9e"},
        {"caf\xe9", "caf\\xE9"},
        {"\xc0\xaf", "\\xC0\\xAF"},                   // overlong '/'
        {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},          // overlong, three bytes
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},          // a surrogate
        {"\xef\xbf\xbf", "\\xEF\\xBF\\xBF"},          // U+FFFF
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // past U+10FFFF
        {"\xe2\x82", "\\xE2\\x82"},                   // cut short
        {std::string("\0\x01\x1f\x7f", 4), "\\x00\\x01\\x1F\\x7F"},
        {"a\tb\nc\rd", "a\tb\nc\\x0Dd"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PrintableText(row.in, true), row.out) << row.out;
    }
    EXPECT_EQ(PrintableText("a\tb\nc", false), "a\\x09b\\x0Ac");
    EXPECT_EQ(XmlAttribute("<a href=\"x\">'&'\n"),
              "&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&#10;");
    EXPECT_EQ(XmlText("a\nb<"), "a\nb&lt;");
    EXPECT_EQ(YamlQuoted("it's \"x\"\n"), "'it''s \"x\"\\x0A'");
    EXPECT_EQ(TapDescription("port #3\nnext"), "port \\#3\\x0Anext");
}

TEST(TapReportTest, StreamsEachCaseAsItEndsAndThePlanLast) {
    CRunResults results("tests/ports.probix");
    std::string tap = TapHeader();
    int number = 0;
    results.onCaseEnded = [&](const CaseResult& c) { tap += TapCase(results, c, ++number); };
    Play(results);
    results.Close();
    tap += TapPlan(number);
    EXPECT_EQ(tap, "TAP version 13\n"
                   "ok 1 - port 1\n"
                   "not ok 2 - port 2\n"
                   "  ---\n"
                   "  severity: fail\n"
                   "  message: 'ports.probix line 5: expected \"FXS\" got \"NULL\" (expect cell 3 "
                   "\"Type\" \"FXS\")'\n"
                   "  failures:\n"
                   "    - file: 'ports.probix'\n"
                   "      line: 5\n"
                   "      check: 'expect cell 3 \"Type\" \"FXS\"'\n"
                   "      expected: '\"FXS\"'\n"
                   "      seen: '\"NULL\"'\n"
                   "    - file: 'ports.probix'\n"
                   "      line: 6\n"
                   "      check: 'expect cell 3 \"Type\" \"FXS\"'\n"
                   "      expected: '\"FXS\"'\n"
                   "      seen: '\"FXO\"'\n"
                   "  ...\n"
                   "ok 3 - port 3\n"
                   "ok 4 - for N in fxo (line 10) # SKIP the loop ran over no channel: the card "
                   "has no FXO port\n"
                   "not ok 5 - closing\n"
                   "  ---\n"
                   "  severity: error\n"
                   "  message: 'lib/bench.probix line 2: channel 9 has no telephone'\n"
                   "  file: 'lib/bench.probix'\n"
                   "  line: 2\n"
                   "  failures:\n"
                   "    - file: 'ports.probix'\n"
                   "      line: 13\n"
                   "      check: 'expect cell 3 \"Type\" \"FXS\"'\n"
                   "      expected: '\"FXS\"'\n"
                   "      seen: '\"NULL\"'\n"
                   "  ...\n"
                   "ok 6 - ports\n"
                   "1..6\n");
    EXPECT_EQ(TapComment("two\nlines"), "# two\n# lines\n");
}

TEST(RunProgressTest, ShowsNothingInTheFirstSecondsThenTheRunningCase) {
    double now = 100;
    for (bool terminal : {false, true}) {
        now = 100;
        std::string err;
        CRunProgress progress([&] { return now; }, [&](const std::string& s) { err += s; },
                              terminal);
        progress.Update("port 1", 0);
        now = 102; // not more than two seconds yet
        progress.Update("port 2", 1);
        EXPECT_EQ(err, "");
        now = 102.5;
        progress.Update("port 2", 1);
        progress.Update("port 2", 1); // nothing changed: nothing written
        progress.Update("port 3", 2);
        progress.Update("", 3);
        progress.Finish();
        if (terminal) {
            EXPECT_EQ(err, "\rprobix: 1 test case done, running \"port 2\"\x1b[K"
                           "\rprobix: 2 test cases done, running \"port 3\"\x1b[K"
                           "\rprobix: 3 test cases done\x1b[K\n");
        } else {
            EXPECT_EQ(err, "probix: 1 test case done, running \"port 2\"\n"
                           "probix: 2 test cases done, running \"port 3\"\n"
                           "probix: 3 test cases done\n");
        }
    }
    // A line on standard output clears a terminal's progress line, which comes back after it.
    std::string err;
    CRunProgress terminal([&] { return now; }, [&](const std::string& s) { err += s; }, true);
    now += 3;
    terminal.Update("port 1", 0);
    terminal.Clear();
    terminal.Clear();
    terminal.Update("port 1", 0);
    terminal.Clear();
    terminal.Finish(); // nothing left to end
    EXPECT_EQ(err, "\rprobix: 0 test cases done, running \"port 1\"\x1b[K\r\x1b[K"
                   "\rprobix: 0 test cases done, running \"port 1\"\x1b[K\r\x1b[K");
    err.clear();
    CRunProgress quiet([&] { return now; }, [&](const std::string& s) { err += s; }, true);
    quiet.Update("port 1", 0);
    quiet.Finish();
    EXPECT_EQ(err, ""); // a short run on a terminal does not even end a line
}

// Checks outside any test block, however late, count nothing: a plain script's standard error
// stays empty; the first case to begin is shown.
TEST(RunProgressTest, SaysNothingUntilATestCaseBegins) {
    for (bool terminal : {false, true}) {
        double now = 100;
        std::string err;
        CRunProgress progress([&] { return now; }, [&](const std::string& s) { err += s; },
                              terminal);
        now = 110;
        progress.Update("", 0);
        progress.Clear();
        progress.Update("", 0);
        EXPECT_EQ(err, "") << terminal;
        progress.Update("port 1", 0);
        progress.Update("", 1);
        progress.Finish();
        EXPECT_EQ(err, terminal ? "\rprobix: 0 test cases done, running \"port 1\"\x1b[K"
                                  "\rprobix: 1 test case done\x1b[K\n"
                                : "probix: 0 test cases done, running \"port 1\"\n"
                                  "probix: 1 test case done\n");
        err.clear();
        CRunProgress plain([&] { return now; }, [&](const std::string& s) { err += s; }, terminal);
        now = 120;
        plain.Update("", 0);
        plain.Finish();
        EXPECT_EQ(err, "") << "a plain script's run ends no line either";
    }
}

} // namespace
