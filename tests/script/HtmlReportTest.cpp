// The HTML report's page and plots, from results built by hand, and the spectrum the tone
// checks keep.
#include "script/core/HtmlReport.h"
#include "script/core/CheckSignal.h"
#include "script/core/SvgPlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>

namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

CheckOutcome Check(int line, bool passed, CheckSignal signal = {}) {
    CheckOutcome c;
    c.file = "body.probix";
    c.line = line;
    c.check = "expect phone 2 tone busy within 2s";
    c.passed = passed;
    c.expected = "busy";
    c.seen = passed ? "busy" : "none";
    c.signal = std::move(signal);
    return c;
}

CheckSignal Tone() {
    CheckSignal s;
    s.kind = CheckSignal::Kind::Tone;
    s.measured = "heard by the telephone on channel 2";
    s.expectedHz = {480, 620};
    s.expectedCadenceMs = {500, 500};
    // 1 s on, 0.5 s off, 0.5 s on: two runs of presence.
    for (int i = 0; i < 100; ++i) {
        s.AddBlock(i < 50 || i >= 75 ? -13.0F : -100.0F);
    }
    s.spectrumDbm0.assign(CheckSignal::kSpectrumBins, -90.0F);
    return s;
}

// Three cases: one passes with a measured check, one fails, one is a loop over no channel.
CRunResults Results() {
    CRunResults results("port-test.probix");
    results.OnCaseBegin("FXS port 1", "body.probix", 12);
    results.OnCheck(Check(20, true, Tone()));
    results.OnCheck(Check(21, true));
    results.OnCaseEnd();
    results.OnCaseBegin("FXS port 2", "body.probix", 12);
    results.OnCheck(Check(20, false, Tone()));
    results.OnCaseEnd();
    results.OnEmptyLoop("body.probix", 30, "for N in fxo", "the card has no FXO port");
    results.Close();
    return results;
}

TEST(HtmlReportTest, FailuresComeFirstAndEveryCheckIsListed) {
    const RunInfo info{"3 positions: 2 FXS, 0 FXO, 1 empty", "01 02", "USA",
                       "probix --script port-test.probix"};
    const std::string html = HtmlReport(Results(), info);
    const std::regex section("<section class=\"case (\\w+)\"[^>]*>\\n<h2><span "
                             "class=\"mark\">[^<]*</span> ([^<]*)<");
    std::vector<std::string> order;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), section);
         it != std::sregex_iterator(); ++it) {
        order.push_back((*it)[1].str() + " " + (*it)[2].str());
    }
    const std::vector<std::string> want = {"failed FXS port 2", "passed FXS port 1",
                                           "skipped for N in fxo (line 30)"};
    EXPECT_EQ(order, want);
    EXPECT_EQ(Count(html, "<div class=\"check "), 3U);
    EXPECT_EQ(Count(html, "<span class=\"verdict\">FAIL</span>"), 1U);
    EXPECT_NE(html.find("body.probix line 20"), std::string::npos);
    EXPECT_NE(html.find("<dt>expected</dt><dd>busy</dd><dt>seen</dt><dd>none</dd>"),
              std::string::npos);
    for (const std::string& part :
         {info.positions, info.version, info.country, info.commandLine, std::string("1 passed"),
          std::string("1 failed"), std::string("1 skipped"), std::string("0 errors")}) {
        EXPECT_NE(html.find(part), std::string::npos) << part;
    }
    // One plot per check that measured a signal, each with its spectrum and its cadence.
    EXPECT_EQ(Count(html, "<figure class=\"plot\""), 2U);
    EXPECT_EQ(Count(html, "<svg class=\"plot\""), 4U);
}

TEST(HtmlReportTest, TheScriptsTextsCannotBreakOutOfThePage) {
    CRunResults results("a.probix");
    results.OnCaseBegin("<script>alert(1)</script>", "a.probix", 1);
    CheckOutcome c = Check(2, false);
    c.check = "expect text 1 \"<img src=http://x/y.png>\"";
    c.seen = "</dd></section><link href=\"http://x\">";
    results.OnCheck(c);
    results.OnError({"a.probix", 3, "<iframe src=//x>", ""});
    results.Close();
    const std::string html = HtmlReport(results, {});
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<img"), std::string::npos);
    EXPECT_EQ(html.find("<iframe"), std::string::npos);
    // Nothing to fetch: the policy forbids it, and no attribute names anything outside.
    EXPECT_NE(html.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src "
                        "'none'; style-src 'unsafe-inline'; img-src data:\">"),
              std::string::npos);
    const std::regex link("(src|href)=\"(?!data:)");
    EXPECT_FALSE(std::regex_search(html, link));
}

// The run's bound on its results holds the page too: checks that waited long, each level a bar
// of its own, and an expected cadence of steps shorter than a block.
TEST(HtmlReportTest, ThePageOfLongSignalsIsNoLargerThanTheResultsCount) {
    struct Case {
        const char* what;
        float on;
        float off;
        std::vector<int> cadence;
    };
    const Case cases[] = {
        {"a burst every other block", -13.37F, -100.0F, {500, 500}},
        {"a cadence of 1 ms steps", -13.37F, -100.0F, {1, 1}},
        {"levels that are no number", std::nanf(""), -13.37F, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckSignal s = Tone();
        s.blockDbm0.clear();
        s.expectedCadenceMs = c.cadence;
        for (size_t i = 0; i < CheckSignal::kMaxBlocks; ++i) {
            s.AddBlock(i % 2 == 0 ? c.on : c.off);
        }
        CRunResults results("long.probix");
        for (int line = 1; line <= 100; ++line) {
            results.OnCheck(Check(line, line % 10 != 0, s));
        }
        results.Close();
        const std::string html = HtmlReport(results, {});
        EXPECT_LE(html.size(), results.KeptBytes() + 16384)
            << Count(html, "<rect") << " bars in the page";
    }
}

TEST(SvgPlotTest, TheTimelineHasOneBarPerBurstAndTheExpectedCadenceBeside) {
    const CheckSignal s = Tone();
    const std::string svg = TimelinePlot(s.blockDbm0, true, s.expectedCadenceMs);
    EXPECT_EQ(Count(svg, "class=\"on\""), 2U);
    EXPECT_NE(svg.find("<title>1000 ms, -13 dBm0</title>"), std::string::npos) << svg;
    // 2 s of 500/500 from the first burst: two expected bursts.
    EXPECT_EQ(Count(svg, "class=\"expected-on\""), 2U);
    // A continuous tone is one expected bar; digits have no expected row.
    EXPECT_EQ(Count(TimelinePlot(s.blockDbm0, true, {}), "class=\"expected-on\""), 1U);
    EXPECT_EQ(Count(TimelinePlot(s.blockDbm0, false, {}), "expected"), 0U);
    // A level that is no number is no signal; a cadence of 1 ms steps is drawn a bar a block.
    EXPECT_EQ(
        Count(TimelinePlot({std::nanf(""), -13.0F, std::nanf("")}, false, {}), "class=\"on\""), 1U);
    EXPECT_LE(Count(TimelinePlot(s.blockDbm0, true, {1, 1}), "class=\"expected-on\""),
              CheckSignal::kMaxBlocks);
}

TEST(SvgPlotTest, TheSpectrumMarksTheExpectedFrequenciesAndTheLevelItsLimits) {
    const std::string svg =
        SpectrumPlot(std::vector<float>(CheckSignal::kSpectrumBins, -50.0F), {440, 620, 5000});
    EXPECT_EQ(Count(svg, "class=\"expected\""), 2U) << "5000 Hz is off the plot";
    const size_t points = svg.find("points=\"");
    ASSERT_NE(points, std::string::npos);
    EXPECT_EQ(Count(svg.substr(points), ","), static_cast<size_t>(CheckSignal::kSpectrumBins));
    EXPECT_NE(LevelPlot(-13, -20, -10).find("class=\"reading\""), std::string::npos);
    EXPECT_NE(LevelPlot(-25, -20, -10).find("class=\"reading bad\""), std::string::npos);
    // Limits that no level reaches are drawn at the scale's ends, on a scale of a few ticks.
    const std::string wide = LevelPlot(-13, -2000000000, 2000000000);
    EXPECT_LT(wide.size(), 4000U);
    EXPECT_NE(wide.find("<rect class=\"limits\" x=\"70\""), std::string::npos) << wide;
}

uint8_t MulawCode(int sample) {
    // G.711's encoder, for the test's tone.
    const int sign = sample < 0 ? 0x80 : 0;
    int magnitude = std::min(std::abs(sample), 32635) + 0x84;
    int exponent = 7;
    for (int mask = 0x4000; (magnitude & mask) == 0 && exponent > 0; mask >>= 1) {
        --exponent;
    }
    const int mantissa = (magnitude >> (exponent + 3)) & 0x0F;
    return static_cast<uint8_t>(~(sign | (exponent << 4) | mantissa));
}

TEST(MulawSpectrumTest, ATwoFrequencyToneShowsAtItsFrequenciesAndLevels) {
    // 480 Hz at -13 dBm0 and 620 Hz at -23 dBm0 for 0.3 s, then silence: the bins show the
    // tone at its level, not at its mean over the second.
    const double peak = 32768.0 * std::pow(10.0, -3.14 / 20.0);
    std::vector<uint8_t> mulaw;
    for (int i = 0; i < 8000; ++i) {
        const double t = i < 2400 ? i / 8000.0 : 0;
        const double x =
            peak * (std::pow(10.0, -13 / 20.0) * std::sin(2 * std::numbers::pi * 480 * t) +
                    std::pow(10.0, -23 / 20.0) * std::sin(2 * std::numbers::pi * 620 * t));
        mulaw.push_back(MulawCode(static_cast<int>(std::lround(x))));
    }
    const std::vector<float> bins = MulawSpectrum(mulaw);
    ASSERT_EQ(bins.size(), static_cast<size_t>(CheckSignal::kSpectrumBins));
    auto at = [&](int hz) { // the nearest bin
        return bins[static_cast<size_t>(std::lround((hz - CheckSignal::kSpectrumFirstHz) /
                                                    double{CheckSignal::kSpectrumStepHz}))];
    };
    // Neither is on a bin (every 25 Hz from 200): the nearest bin reads it within the window's
    // loss between bins.
    EXPECT_NEAR(at(480), -13, 1.5);
    EXPECT_NEAR(at(620), -23, 1.5);
    EXPECT_LT(at(1000), -45);
    EXPECT_LT(at(3000), -45);
    EXPECT_EQ(MulawSpectrum({}), std::vector<float>(CheckSignal::kSpectrumBins, -100.0F));
}

TEST(CheckSignalTest, KeepsTheLastBlocksAndKnowsTheTonesByTheirNames) {
    CheckSignal s;
    for (size_t i = 0; i < CheckSignal::kMaxBlocks + 10; ++i) {
        s.AddBlock(static_cast<float>(i));
    }
    ASSERT_EQ(s.blockDbm0.size(), CheckSignal::kMaxBlocks);
    EXPECT_EQ(s.blockDbm0.front(), 10.0F);
    const std::pair<const char*, int> names[] = {{"dial", 1},     {"Dial tone", 1},  {"busy", 2},
                                                 {"ringback", 3}, {"congestion", 4}, {"none", 0}};
    for (const auto& [name, code] : names) {
        EXPECT_EQ(ToneCode(name), code) << name;
    }
}

} // namespace
