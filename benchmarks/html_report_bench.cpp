// The HTML report of the shipped port test on a 240-position card (120 FXS, 120 FXO ports):
// the time to build it and write it to a file, and its size, against the JUnit report of the
// same results built and written in the same run. The results are made as the port test's run
// makes them: its checks, case by case, each check that measures a signal with as many blocks
// as its `within` lets it wait (the most a passing run keeps) and a tone's spectrum.
//
//   build/default/benchmarks/html_report_bench [--rounds R]
#include "Spread.h"

#include "script/core/HtmlReport.h"
#include "script/core/JUnitReport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Check {
    const char* text;
    CheckSignal::Kind kind;
    int withinMs; // the blocks its trace holds
};

const Check kFxs[] = {
    {"expect cell $N \"Type\" \"FXS\"", CheckSignal::Kind::None, 0},
    {"expect phone $N ringing within 1s", CheckSignal::Kind::None, 0},
    {"expect phone $N callerid \"555$N\" \"Port $N\" \"12181115\" within 2500ms",
     CheckSignal::Kind::CallerId, 2500},
    {"expect phone $N idle within 100ms", CheckSignal::Kind::None, 0},
    {"expect cell $N \"Line Status\" \"Offhook\" within 100ms", CheckSignal::Kind::None, 0},
    {"expect cell $N \"Receive DTMF\" \"1590\" within 700ms", CheckSignal::Kind::Digits, 700},
    {"expect phone $N tone busy within 2s", CheckSignal::Kind::Tone, 2000},
    {"expect cell $N \"Line Status\" \"Hangup\" within 100ms", CheckSignal::Kind::None, 0},
};
const Check kFxo[] = {
    {"expect cell $N \"Type\" \"FXO\"", CheckSignal::Kind::None, 0},
    {"expect line $N seized within 100ms", CheckSignal::Kind::None, 0},
    {"expect cell $N \"Tone Detected\" \"Dial tone\" within 2500ms", CheckSignal::Kind::Tone, 2500},
    {"expect line $N heard \"1590\" within 700ms", CheckSignal::Kind::Digits, 700},
    {"expect line $N idle within 100ms", CheckSignal::Kind::None, 0},
    {"expect cell $N \"Line Status\" \"Ringing\" within 3500ms", CheckSignal::Kind::None, 0},
    {"expect cell $N \"Caller ID/Name\" \"555$N/Port $N|12181115\" within 3500ms",
     CheckSignal::Kind::CallerId, 3500},
};

std::string Replace(std::string text, const std::string& n) {
    for (size_t at = text.find("$N"); at != std::string::npos; at = text.find("$N", at)) {
        text.replace(at, 2, n);
    }
    return text;
}

CheckOutcome Outcome(const Check& c, int channel, int line) {
    CheckOutcome o;
    o.file = "/usr/share/doc/probix/examples/port-test-body.probix";
    o.line = line;
    o.check = Replace(c.text, std::to_string(channel));
    o.passed = true;
    o.expected = o.seen = "\"1590\"";
    o.where = "line " + std::to_string(line) +
              " of port-test-body.probix (N=" + std::to_string(channel) + ")";
    if (c.kind == CheckSignal::Kind::None) {
        return o;
    }
    CheckSignal& s = o.signal;
    s.kind = c.kind;
    s.measured = "heard by the telephone on channel " + std::to_string(channel);
    // Bursts and pauses of a few blocks each: a bar per burst, as a cadence or digits give.
    for (int b = 0; b < c.withinMs / CheckSignal::kBlockMs; ++b) {
        s.AddBlock((b / 4) % 2 == 0 ? -13.0F : -100.0F);
    }
    if (c.kind == CheckSignal::Kind::Tone) {
        s.expectedHz = {480, 620};
        s.expectedCadenceMs = {500, 500};
        for (int i = 0; i < CheckSignal::kSpectrumBins; ++i) {
            s.spectrumDbm0.push_back(-60.0F + static_cast<float>(i % 7) * 3.3F);
        }
    }
    return o;
}

CRunResults PortTestResults() {
    CRunResults results("/usr/share/doc/probix/examples/port-test.probix");
    for (int n = 1; n <= 240; ++n) {
        const bool fxs = n <= 120;
        results.OnCaseBegin((fxs ? "FXS port " : "FXO port ") + std::to_string(n),
                            "port-test-body.probix", fxs ? 12 : 37);
        int line = fxs ? 13 : 38;
        for (const Check& c : fxs ? std::span<const Check>(kFxs) : std::span<const Check>(kFxo)) {
            results.OnCheck(Outcome(c, n, line++));
        }
        results.OnCaseEnd();
    }
    results.Close();
    return results;
}

// Seconds to build the report and write it whole to path; *size its bytes.
template <class Build> double TimeWrite(const std::string& path, Build build, size_t* size) {
    const Clock::time_point start = Clock::now();
    const std::string text = build();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<long>(text.size()));
    *size = text.size();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    if (argc == 3 && std::strcmp(argv[1], "--rounds") == 0) {
        rounds = std::atoi(argv[2]);
    }
    const CRunResults results = PortTestResults();
    const RunInfo info{"240 positions: 120 FXS, 120 FXO, 0 empty", "01 02", "USA",
                       "probix --script port-test.probix --virtual-time --html-report r.html"};
    const std::string dir = std::filesystem::temp_directory_path().string();
    std::vector<double> html;
    std::vector<double> junit;
    std::vector<double> ratio;
    size_t htmlSize = 0;
    size_t junitSize = 0;
    for (int r = 0; r < rounds; ++r) {
        junit.push_back(TimeWrite(
            dir + "/html_report_bench.xml", [&] { return JUnitReport(results); }, &junitSize));
        html.push_back(TimeWrite(
            dir + "/html_report_bench.html", [&] { return HtmlReport(results, info); }, &htmlSize));
        ratio.push_back(html.back() / junit.back());
    }
    std::filesystem::remove(dir + "/html_report_bench.xml");
    std::filesystem::remove(dir + "/html_report_bench.html");
    const Spread h = SpreadOf(html);
    const Spread j = SpreadOf(junit);
    const Spread q = SpreadOf(ratio);
    std::printf("240-position port test, %d rounds (median, low-high)\n", rounds);
    std::printf("  HTML report:  %.1f ms (%.1f-%.1f), %zu bytes (%.2f MB; goal: 1 s, 5 MB)\n",
                h.median * 1e3, h.low * 1e3, h.high * 1e3, htmlSize, htmlSize / 1e6);
    std::printf("  JUnit report: %.1f ms (%.1f-%.1f), %zu bytes\n", j.median * 1e3, j.low * 1e3,
                j.high * 1e3, junitSize);
    std::printf("  ratio HTML/JUnit: %.1f (%.1f-%.1f); size ratio %.1f\n", q.median, q.low, q.high,
                static_cast<double>(htmlSize) / static_cast<double>(junitSize));
    return 0;
}
