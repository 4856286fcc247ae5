/*
 * Builds the results page as one string, from the head down, with each Append function adding its
 * part to the end. HtmlReport first counts the cases by class, writes the summary, then calls
 * AppendCase for each case, which calls AppendCheck for its checks and, through that, AppendPlot
 * for those that measured a signal. CaseClass decides both the counts and the styling, so the
 * summary and the sections agree. HtmlPlotBytes runs the same plot code to tell its size without
 * building a page.
 */
#include "script/core/HtmlReport.h"

#include "script/core/JUnitReport.h"
#include "script/core/ReportText.h"
#include "script/core/SvgPlot.h"

#include <cstdio>

namespace {

// Nothing but the file itself: inline styles and nothing to fetch, not even a favicon.
const char* const kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; img-src data:">
<meta name="viewport" content="width=device-width, initial-scale=1">
<link rel="icon" href="data:,">
<style>
body { font: 14px/1.4 sans-serif; margin: 1.5em; color: #222; background: #fff; }
h1 { font-size: 1.5em; margin: 0 0 .5em; }
h2 { font-size: 1.15em; margin: 0; }
table.summary td, table.summary th { text-align: left; padding: 1px 1em 1px 0; vertical-align: top; }
.counts span { display: inline-block; padding: 2px 8px; margin-right: 6px; border-radius: 3px; }
.counts .passed { background: #d8f0d8; } .counts .failed { background: #f6c9c9; }
.counts .errors { background: #f3d2a6; } .counts .skipped { background: #e4e4e4; }
section.case { border: 1px solid #ccc; border-left: 6px solid #4a4; margin: 1em 0; padding: .5em 1em; }
section.case.failed { border-left-color: #c22; background: #fff6f6; }
section.case.error { border-left-color: #d70; background: #fff8ef; }
section.case.skipped { border-left-color: #999; }
.mark { font-weight: bold; padding: 0 6px; border-radius: 3px; color: #fff; background: #4a4; }
.failed > h2 .mark { background: #c22; } .error > h2 .mark { background: #d70; }
.skipped > h2 .mark { background: #999; }
.where { color: #666; font-size: .9em; }
div.check { border-top: 1px solid #e4e4e4; padding: 4px 0; }
div.check.failed .verdict { color: #c22; font-weight: bold; }
div.check.passed .verdict { color: #393; }
code { font-family: monospace; background: #f2f2f2; padding: 0 3px; }
dl { margin: 2px 0 2px 1em; display: grid; grid-template-columns: max-content auto; column-gap: 1em; }
dt { color: #666; } dd { margin: 0; }
figure.plot { margin: 4px 0 4px 1em; }
figcaption { color: #666; font-size: .85em; }
svg.plot { display: block; font: 10px sans-serif; fill: #333; }
svg .axis-band { fill: #f0f0f0; } svg .limits { fill: #bfe3bf; }
svg .reading { stroke: #262; stroke-width: 3; } svg .reading.bad { stroke: #c22; }
svg .grid { stroke: #e0e0e0; } svg .expected { stroke: #c60; stroke-dasharray: 4 3; }
svg .measured { fill: none; stroke: #236; stroke-width: 1.5; }
svg .on { fill: #36a; } svg .expected-on { fill: #e3a25a; }
pre.output { background: #f6f6f6; padding: 4px; font-size: .85em; max-height: 12em; overflow: auto; }
</style>
)";

// Names, messages, output and other text from the run pass through here before they join the
// markup; a new field of free text must do so too. Fixed tags and plain numbers are added
// directly.
std::string Html(const std::string& text) {
    return XmlText(text);
}

// A negative time is shown as "0.000 s"; 2.5 gives "2.500 s". snprintf cuts the text to the buffer
// if it should ever be longer.
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", s < 0 ? 0.0 : s);
    return text;
}

// The name goes into both the caption and the figure's data-kind attribute, the latter unescaped,
// so it must hold no quotes or markup. With no default case, a compiler can warn when a new kind
// is not handled here.
const char* KindName(CheckSignal::Kind kind) {
    switch (kind) {
    case CheckSignal::Kind::Level:
        return "level";
    case CheckSignal::Kind::Tone:
        return "tone";
    case CheckSignal::Kind::Digits:
        return "digits";
    case CheckSignal::Kind::CallerId:
        return "caller ID";
    case CheckSignal::Kind::None:
        break;
    }
    return "";
}

// An empty file means the run's main script. A line of 0 or less means that no line is known, and
// only the name is given.
std::string Where(const CRunResults& results, const std::string& file, int line) {
    const std::string name = file.empty() ? results.Script() : file;
    return line > 0 ? name + " line " + std::to_string(line) : name;
}

// The level bar depends on the kind, but the spectrum and the timeline depend on whether their
// data is there. One signal may thus get several plots, and one without levels or spectrum, such
// as digits, just a caption.
void AppendPlot(std::string* html, const CheckSignal& s) {
    *html += "<figure class=\"plot\" data-kind=\"" + std::string(KindName(s.kind)) + "\">";
    if (s.kind == CheckSignal::Kind::Level) {
        *html += LevelPlot(s.levelDbm0, s.minDbm0, s.maxDbm0);
    }
    if (!s.spectrumDbm0.empty()) {
        *html += SpectrumPlot(s.spectrumDbm0, s.expectedHz);
    }
    // The expected cadence is passed on whatever the kind; the flag before it tells the timeline
    // whether the check was for a tone.
    if (!s.blockDbm0.empty()) {
        *html += TimelinePlot(s.blockDbm0, s.kind == CheckSignal::Kind::Tone, s.expectedCadenceMs);
    }
    std::string caption = std::string(KindName(s.kind)) + ": " + s.measured;
    if (!s.blockDbm0.empty()) {
        // The 20 ms is CheckSignal::kBlockMs written out, so the two must change together.
        // AddBlock keeps the last 500 blocks, so after a longer wait the plot covers only the
        // final 10 s.
        caption += ", block by block (20 ms) as the check waited";
    }
    *html += "<figcaption>" + Html(caption) + "</figcaption></figure>\n";
}

void AppendCheck(std::string* html, const CRunResults& results, const CheckOutcome& c) {
    *html += std::string("<div class=\"check ") + (c.passed ? "passed" : "failed") + "\">";
    *html += std::string("<span class=\"verdict\">") + (c.passed ? "pass" : "FAIL") + "</span> ";
    *html += "<code>" + Html(c.check) + "</code> <span class=\"where\">" +
             Html(Where(results, c.file, c.line)) + "</span>\n";
    *html += "<dl><dt>expected</dt><dd>" + Html(c.expected) + "</dd><dt>seen</dt><dd>" +
             Html(c.seen) + "</dd></dl>\n";
    // HtmlPlotBytes makes the same test, so a check without a figure counts as 0 bytes there.
    if (c.signal.Measured()) {
        AppendPlot(html, c.signal);
    }
    *html += "</div>\n";
}

// The first match wins: a case with both an error and failed checks is an error, and one with a
// skip text is skipped only if nothing failed. The words are also class names in the style sheet
// of kHead and are compared in AppendCase and HtmlReport, so a change must be made in all of them.
const char* CaseClass(const CaseResult& c) {
    if (c.error) {
        return "error";
    }
    if (c.Failed()) {
        return "failed";
    }
    return c.skipped.empty() ? "passed" : "skipped";
}

// index becomes the section's id and counts in page order, not run order: if only the third case
// failed, it is case-1. The counts shown come from passed and failures, not from the list of
// checks.
void AppendCase(std::string* html, const CRunResults& results, const CaseResult& c, int index) {
    const std::string cls = CaseClass(c);
    const char* mark = cls == "error"    ? "ERROR"
                       : cls == "failed" ? "FAIL"
                       : cls == "passed" ? "pass"
                                         : "skipped";
    *html += "<section class=\"case " + cls + "\" id=\"case-" + std::to_string(index) + "\">\n";
    *html +=
        "<h2><span class=\"mark\">" + std::string(mark) + "</span> " + Html(c.name) + "</h2>\n";
    *html += "<p class=\"where\">" + Html(Where(results, c.file, c.line)) + ", " +
             std::to_string(c.passed) + " passed, " + std::to_string(c.failures.size()) +
             " failed, " + Seconds(c.seconds) + "</p>\n";
    // Tested apart from the class, so a case that was marked skipped but also failed still shows
    // its skip text.
    if (!c.skipped.empty()) {
        *html += "<p>" + Html(c.skipped) + "</p>\n";
    }
    for (const CheckOutcome& check : c.checks) {
        AppendCheck(html, results, check);
    }
    // Placed after the checks, so that the reader sees what had been checked before the error.
    if (c.error) {
        *html += "<div class=\"check failed\"><span class=\"verdict\">ERROR</span> " +
                 Html(ErrorText(results, *c.error)) + "</div>\n";
    }
    if (!c.output.empty()) {
        *html += "<pre class=\"output\">" + Html(c.output) + "</pre>\n";
    }
    *html += "</section>\n";
}

} // namespace

size_t HtmlPlotBytes(const CheckSignal& signal) {
    if (!signal.Measured()) {
        return 0;
    }
    // The figure is really built and then thrown away, so the size includes caption and tags and
    // follows any change to AppendPlot.
    std::string plot;
    AppendPlot(&plot, signal);
    return plot.size();
}

std::string HtmlReport(const CRunResults& results, const RunInfo& info) {
    int passed = 0;
    int failed = 0;
    int errors = 0;
    int skipped = 0;
    size_t checks = 0;
    for (const CaseResult& c : results.Cases()) {
        const std::string cls = CaseClass(c);
        // The four classes exclude each other, so each case adds to exactly one of the counts.
        passed += cls == "passed" ? 1 : 0;
        failed += cls == "failed" ? 1 : 0;
        errors += cls == "error" ? 1 : 0;
        skipped += cls == "skipped" ? 1 : 0;
        checks += c.checks.size();
    }
    // kHead leaves the head element open because the title depends on the results; the next append
    // adds it and closes the head.
    std::string html = kHead;
    // Only a rough guess to save reallocations, at 2 KB per check; the string still grows when
    // plots need more.
    html.reserve(4096 + checks * 2048);
    // Errors count as not passed and skipped cases do not: one failed, one in error and three
    // skipped give "2 cases not passed".
    html += "<title>" + Html(results.ScriptName()) + ": " + std::to_string(failed + errors) +
            (failed + errors == 1 ? " case" : " cases") + " not passed</title>\n</head>\n<body>\n";
    html += "<header>\n<h1>" + Html(results.ScriptName()) + "</h1>\n";
    html += "<p class=\"counts\"><span class=\"passed\">" + std::to_string(passed) +
            " passed</span><span class=\"failed\">" + std::to_string(failed) +
            " failed</span><span class=\"skipped\">" + std::to_string(skipped) +
            " skipped</span><span class=\"errors\">" + std::to_string(errors) +
            (errors == 1 ? " error" : " errors") + "</span></p>\n";
    html += "<table class=\"summary\">\n";
    const std::pair<const char*, std::string> rows[] = {
        {"Script", results.Script()},
        {"Card", info.positions},
        {"Version", info.version},
        {"Country", info.country},
        {"Duration", Seconds(results.Seconds())},
        {"Command line", info.commandLine},
    };
    for (const auto& [name, value] : rows) {
        html += "<tr><th>" + std::string(name) + "</th><td>" + Html(value) + "</td></tr>\n";
    }
    html += "</table>\n</header>\n<main>\n";
    // The cases that did not pass first, each group in the order it ran.
    int index = 0;
    // Two walks over the same list: the first takes the bad cases, the second the rest, skipped
    // ones included. Each case matches in just one walk, so none is lost or shown twice.
    for (int pass = 0; pass < 2; ++pass) {
        for (const CaseResult& c : results.Cases()) {
            const bool bad = c.error || c.Failed();
            if (bad == (pass == 0)) {
                AppendCase(&html, results, c, ++index);
            }
        }
    }
    html += "</main>\n</body>\n</html>\n";
    return html;
}
