// Scripts run in the console window on the simulated card, with the reports asked for: each
// row of the table is a script and the cases its JUnit report must list, with their outcome.
#include "app/WinApp.h"

#include "BenchScriptFixture.h"
#include "JUnitShape.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct WantedCase {
    std::string name;
    std::string status;
    std::string message; // the start of the failure's or error's message
};

struct ReportRow {
    const char* name;
    std::string script;
    int exit;
    std::vector<WantedCase> cases;
    // Files beside the script (name, text), for its includes.
    std::vector<std::pair<std::string, std::string>> files = {};
    // The run's summary, when it tells how many checks the cases ran.
    std::string summary = "";
};

void PrintTo(const ReportRow& row, std::ostream* os) {
    *os << row.name;
}

class ScriptReportTest : public ScriptBenchTest, public testing::WithParamInterface<ReportRow> {
protected:
    // The script is written to ports.probix in the test's folder (so that an include finds its
    // neighbours) and run from its text; the report names it by that file.
    ScriptRunResult Run(const std::string& text, const std::string& report, bool tap = false) {
        AppOptions options = ScriptOptions("ports.probix");
        std::ofstream(options.scriptPath, std::ios::binary) << text;
        options.reportPath = report;
        options.tap = tap;
        return RunScriptWith(options, text);
    }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

const std::string kOpen = "card channels \"S2 O3 X0\"\nclick 1046\nwait 100ms\n";

// One test case per channel with a port, each checking that it is an FXS port and idle.
const std::string kPortLoop = kOpen + "for N in all\n"
                                      "    test \"port $N\"\n"
                                      "        expect cell $N \"Type\" \"FXS\"\n"
                                      "        expect cell $N \"Line Status\" \"Hangup\"\n"
                                      "    end\n"
                                      "end\n";

TEST_P(ScriptReportTest, ListsEveryCaseWithItsOutcome) {
    const ReportRow& row = GetParam();
    for (const auto& [name, text] : row.files) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    const fs::path report = m_dir / "report.xml";
    const ScriptRunResult run = Run(row.script, report.string());
    EXPECT_EQ(run.exit, row.exit) << run.out << run.err;
    const JUnitShape shape = ReadJUnit(Read(report));
    ASSERT_EQ(shape.problem, "") << Read(report);
    EXPECT_EQ(shape.suite, "ports");
    ASSERT_EQ(shape.cases.size(), row.cases.size()) << Read(report);
    for (size_t i = 0; i < row.cases.size(); ++i) {
        EXPECT_EQ(shape.cases[i].name, row.cases[i].name);
        EXPECT_EQ(shape.cases[i].status, row.cases[i].status) << row.cases[i].name;
        EXPECT_EQ(shape.cases[i].message.substr(0, row.cases[i].message.size()),
                  row.cases[i].message)
            << row.cases[i].name;
    }
    if (!row.summary.empty()) {
        EXPECT_NE(("\n" + run.out).find("\n" + row.summary + "\n"), std::string::npos) << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptReportTest,
    testing::Values(
        ReportRow{"passingRun",
                  kOpen + "expect rows 3\nexpect cell 1 \"Type\" \"FXS\"\n",
                  0,
                  {{"ports", "passed", ""}}},
        ReportRow{"failingCheck",
                  kOpen + "expect cell 1 \"Type\" \"FXS\"\nexpect cell 3 \"Type\" \"FXO\"\n",
                  1,
                  {{"ports", "failure",
                    "line 5: expected \"FXO\" got \"NULL\" (expect cell 3 \"Type\" \"FXO\")"}}},
        ReportRow{"scriptError",
                  kOpen + "expect cell 1 \"Type\" \"FXS\"\nphone 3 offhook\nexpect rows 3\n",
                  2,
                  {{"ports", "error", "line 5: channel 3 has no telephone"}}},
        ReportRow{
            "unreadableLine", "click 1046\nexpect nothing\n", 2, {{"ports", "error", "line 2: "}}},
        ReportRow{"passingLoop",
                  "card channels \"S2 S2\"\nclick 1046\nwait 100ms\n" +
                      kPortLoop.substr(kOpen.size()),
                  0,
                  {{"port 1", "passed", ""}, {"port 2", "passed", ""}}},
        // The failing check names the loop's channel, and ends its case (the line status of
        // channel 2 is not checked), while the next port still runs.
        ReportRow{"failingCheckInALoop",
                  "card channels \"S2 O3 S2\"\nclick 1046\nwait 100ms\n" +
                      kPortLoop.substr(kOpen.size()),
                  1,
                  {{"port 1", "passed", ""},
                   {"port 2", "failure",
                    "line 6 (N=2): expected \"FXS\" got \"FXO\" (expect cell 2 \"Type\" \"FXS\")"},
                   {"port 3", "passed", ""}},
                  {},
                  "4 passed, 1 failed"}, // port 2 stopped at its first check
        ReportRow{
            "loopOverNoChannel",
            kOpen +
                "for N in fxo\ntest \"line $N\"\nexpect line $N idle\nend\nend\n"
                "for N in fxs\nfor M in 3-3\ntest \"pair $N $M\"\nexpect rows 3\nend\nend\nend\n"
                "click 1047\nwait 100ms\nfor N in all\nexpect rows 0\nend\n",
            0,
            {{"line 2", "passed", ""},
             {"pair 1 3", "passed", ""},
             {"for N in all (line 18)", "skipped",
              "the loop ran over no channel: the card has no FXS or FXO port"}}},
        ReportRow{"errorInATest",
                  kPortLoop + "test \"phones\"\nfor N in 1-3\nphone $N offhook\nend\nend\n",
                  2,
                  {{"port 1", "passed", ""},
                   {"port 2", "failure", "line 6 (N=2): "},
                   {"phones", "error", "line 12 (N=2): channel 2 has no telephone"}}},
        // A check that waits passes at the first block it holds, and fails with what it saw
        // last when its deadline passes.
        ReportRow{"deadlineThatPasses",
                  kOpen + "test \"answer\"\nphone 1 offhook\n"
                          "expect cell 1 \"Line Status\" \"Offhook\" within 1s\nend\n",
                  0,
                  {{"answer", "passed", ""}},
                  {},
                  "1 passed, 0 failed"}, // a check that waits is one check
        ReportRow{"deadlineThatIsMissed",
                  kOpen + "test \"ring\"\nphone 1 offhook\n"
                          "expect cell 1 \"Line Status\" \"Ringing\" within 200ms\nend\n",
                  1,
                  {{"ring", "failure",
                    "line 6: expected \"Ringing\" got \"Offhook\" (expect cell 1 \"Line Status\" "
                    "\"Ringing\" within 200ms)"}},
                  {},
                  "0 passed, 1 failed"},
        ReportRow{
            "includeCycle",
            "expect rows 0\ninclude \"a.probix\"\n",
            2,
            {{"ports", "error", "line 1 of "}},
            {{"a.probix", "# a\ninclude \"b.probix\"\n"}, {"b.probix", "include \"a.probix\"\n"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptReportTest, TapTakesThePlaceOfTheTextLines) {
    const ScriptRunResult run =
        Run(kOpen + "expect cell 1 \"Type\" \"FXS\"\nexpect cell 3 \"Type\" \"FXO\"\n", "", true);
    EXPECT_EQ(run.exit, 1);
    EXPECT_EQ(run.out, "TAP version 13\n"
                       "not ok 1 - ports\n"
                       "  ---\n"
                       "  severity: fail\n"
                       "  message: 'line 5: expected \"FXO\" got \"NULL\" (expect cell 3 \"Type\" "
                       "\"FXO\")'\n"
                       "  failures:\n"
                       "    - file: '" +
                           (m_dir / "ports.probix").string() +
                           "'\n"
                           "      line: 5\n"
                           "      check: 'expect cell 3 \"Type\" \"FXO\"'\n"
                           "      expected: '\"FXO\"'\n"
                           "      seen: '\"NULL\"'\n"
                           "  ...\n"
                           "1..1\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(ScriptReportTest, HostileNamesAndValuesStayValidXml) {
    // A test name, an echo and a seen value with markup, quotes, a control byte and bytes
    // that are not UTF-8, as a script or a card may give them.
    const fs::path report = m_dir / "report.xml";
    const ScriptRunResult run = Run(kOpen + "set WHO \"<b>&amp;\\\"x\\\"]]>\\x01\\xff\"\n"
                                            "test \"port $WHO\"\n"
                                            "echo \"said $WHO\"\n"
                                            "type 1029 $WHO\n"
                                            "expect text 1029 \"\"\n"
                                            "end\n",
                                    report.string());
    EXPECT_EQ(run.exit, 1) << run.out << run.err;
    const JUnitShape shape = ReadJUnit(Read(report));
    ASSERT_EQ(shape.problem, "") << Read(report);
    ASSERT_EQ(shape.cases.size(), 1u);
    EXPECT_EQ(shape.cases[0].name, "port <b>&amp;\"x\"]]>\\x01\\xFF");
    EXPECT_EQ(shape.cases[0].output, "said <b>&amp;\"x\"]]>\\x01\\xFF\n");
    EXPECT_EQ(shape.cases[0].status, "failure");
    // The edit holds text: the byte that is no character came back as U+FFFD.
    EXPECT_NE(shape.cases[0].message.find("got \"<b>&amp;\\\"x\\\"]]>\\x01\\xEF\\xBF\\xBD\""),
              std::string::npos)
        << shape.cases[0].message;
}

TEST_F(ScriptReportTest, TheReportReplacesAnOldOneWhole) {
    const fs::path report = m_dir / "report.xml";
    std::ofstream(report) << "an old report, longer than the new one will be? no: any text";
    const ScriptRunResult run = Run(kOpen + "expect rows 3\n", report.string());
    EXPECT_EQ(run.exit, 0);
    EXPECT_EQ(ReadJUnit(Read(report)).problem, "");
    // Nothing else is left in the folder: the temporary file was renamed into the report.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        files +=
            entry.path().filename() != "probix.ini" && entry.path().filename() != "ports.probix";
    }
    EXPECT_EQ(files, 1);
}

TEST_F(ScriptReportTest, AReportThatCannotBeWrittenIsAScriptError) {
    const fs::path report = m_dir / "missing" / "report.xml";
    const ScriptRunResult run = Run(kOpen + "expect rows 3\n", report.string());
    EXPECT_EQ(run.exit, 2);
    EXPECT_NE(run.err.find("probix: ERROR: cannot write the report " + report.string() + ": "),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("1 passed, 0 failed"), std::string::npos);
}

// A telephone that hears the busy tone, and an exchange line whose dial tone has no country's
// cadence: the line's case fails, first in the HTML report, and each check that measured the
// signal has its plot.
const std::string kSignals =
    "card channels \"S2 O3\"\nline 2 fault wrong-cadence\nclick 1046\nwait 100ms\n"
    "test \"FXS port 1\"\n"
    "    select-row 1\n"
    "    phone 1 offhook\n"
    "    click 1057\n"
    "    expect phone 1 tone busy within 2s\n"
    "    expect phone 1 level -30 0\n"
    "    expect phone 1 offhook\n"
    "end\n"
    "test \"FXO port 2\"\n"
    "    select-row 2\n"
    "    click 1003\n"
    "    expect cell 2 \"Tone Detected\" \"Dial tone\" within 2500ms\n"
    "end\n";

TEST_F(ScriptReportTest, TheHtmlReportPlotsWhatTheSignalChecksMeasured) {
    AppOptions options = ScriptOptions("ports.probix");
    options.htmlReportPath = (m_dir / "report.html").string();
    const ScriptRunResult run = RunScriptWith(options, kSignals);
    EXPECT_EQ(run.exit, 1) << run.out << run.err;
    const std::string html = Read(m_dir / "report.html");
    const size_t line = html.find("<section class=\"case failed\"");
    const size_t phone = html.find("<section class=\"case passed\"");
    ASSERT_NE(line, std::string::npos) << html;
    ASSERT_NE(phone, std::string::npos) << html;
    EXPECT_LT(line, phone) << "the failed case comes first";
    EXPECT_NE(html.find("FXO port 2", line), std::string::npos);
    // The busy tone: its spectrum with the table's two frequencies, and its cadence; the level;
    // the dial tone that did not come. The state check has no plot.
    auto figure = [&](const char* kind, size_t from) {
        const size_t at =
            html.find(std::string("<figure class=\"plot\" data-kind=\"") + kind, from);
        return at == std::string::npos ? std::string()
                                       : html.substr(at, html.find("</figure>", at) - at);
    };
    const std::string busy = figure("tone", phone);
    EXPECT_NE(busy.find("<polyline class=\"measured\""), std::string::npos) << busy;
    size_t markers = 0;
    for (size_t at = busy.find("class=\"expected\""); at != std::string::npos;
         at = busy.find("class=\"expected\"", at + 1)) {
        ++markers;
    }
    EXPECT_GE(markers, 1U) << busy;
    EXPECT_NE(busy.find("class=\"on\""), std::string::npos) << "the bursts it heard";
    EXPECT_NE(busy.find("class=\"expected-on\""), std::string::npos);
    EXPECT_NE(figure("level", phone).find("class=\"limits\""), std::string::npos);
    size_t figures = 0;
    for (size_t at = html.find("<figure"); at != std::string::npos;
         at = html.find("<figure", at + 1)) {
        ++figures;
    }
    EXPECT_EQ(figures, 3U) << html;
    EXPECT_NE(figure("tone", line).find("class=\"expected-on\""), std::string::npos);
    EXPECT_NE(html.find("2 positions: 1 FXS, 1 FXO, 0 empty"), std::string::npos);
}

TEST_F(ScriptReportTest, AnHtmlReportThatCannotBeWrittenIsAScriptError) {
    // Each report is tried: one that cannot be written keeps the other from nothing.
    AppOptions options = ScriptOptions("ports.probix");
    const fs::path missing = m_dir / "missing";
    const std::pair<fs::path, fs::path> rows[] = {{m_dir / "report.xml", missing / "report.html"},
                                                  {missing / "report.xml", m_dir / "report.html"}};
    for (const auto& [xml, html] : rows) {
        fs::remove(m_dir / "report.xml");
        fs::remove(m_dir / "report.html");
        options.reportPath = xml.string();
        options.htmlReportPath = html.string();
        const ScriptRunResult run = RunScriptWith(options, kOpen + "expect rows 3\n");
        EXPECT_EQ(run.exit, 2);
        const bool xmlMissing = xml.parent_path() == missing;
        const fs::path& unwritten = xmlMissing ? xml : html;
        EXPECT_NE(
            run.err.find("probix: ERROR: cannot write the report " + unwritten.string() + ": "),
            std::string::npos)
            << run.err;
        EXPECT_TRUE(fs::exists(xmlMissing ? html : xml)) << "the other report is written";
    }
}

} // namespace
