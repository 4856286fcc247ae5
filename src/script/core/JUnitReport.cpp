/*
 * Builds the whole XML document as one string, appended in document order. The cases are counted
 * first, since the totals stand on the opening tags, and then each is written in turn. Counting
 * and writing both put an error before failures, so totals and elements agree. A case's seconds
 * stay 0 until it has ended, so the results are to be closed before the report is made.
 */
#include "script/core/JUnitReport.h"

#include "script/core/ReportText.h"

#include <cstdio>

namespace {

// A clock that steps back would give a negative time, which is written as 0.000; 2.5 becomes
// 2.500.
std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds < 0 ? 0.0 : seconds);
    return text;
}

std::string Where(const CRunResults& results, const std::string& file, int line) {
    std::string where = file.empty() || file == results.Script() ? "" : file + " ";
    return line > 0 ? where + "line " + std::to_string(line) : where;
}

std::string Attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + XmlAttribute(value) + "\"";
}

struct Counts {
    int tests = 0;
    int failures = 0;
    int errors = 0;
    int skipped = 0;
};

// One outcome per case, as JUnit readers count them: an error outweighs failures.
Counts Count(const std::vector<CaseResult>& cases) {
    Counts counts;
    for (const CaseResult& c : cases) {
        ++counts.tests;
        // A case with two failed checks and an error adds 1 to tests and 1 to errors, nothing to
        // failures.
        if (c.error) {
            ++counts.errors;
        } else if (c.Failed()) {
            ++counts.failures;
        } else if (!c.skipped.empty()) {
            ++counts.skipped;
        }
    }
    return counts;
}

// The strictest readers (the xunit schema) take no attribute they do not define: skipped
// cases are counted on the suite only, and a case has no file, line or count of checks (its
// failure's message names the line).
std::string CountAttributes(const Counts& counts, bool withSkipped) {
    std::string text = Attribute("tests", std::to_string(counts.tests)) +
                       Attribute("failures", std::to_string(counts.failures)) +
                       Attribute("errors", std::to_string(counts.errors));
    return withSkipped ? text + Attribute("skipped", std::to_string(counts.skipped)) : text;
}

void AppendCase(std::string* xml, const CRunResults& results, const CaseResult& c) {
    *xml += "    <testcase" + Attribute("name", c.name) +
            Attribute("classname", results.ScriptName()) + Attribute("time", Seconds(c.seconds));
    // With nothing to put inside, the element is closed at once and the steps below are left out.
    if (!c.error && !c.Failed() && c.skipped.empty() && c.output.empty()) {
        *xml += "/>\n";
        return;
    }
    *xml += ">\n";
    if (!c.skipped.empty()) {
        *xml += "      <skipped" + Attribute("message", c.skipped) + "/>\n";
    }
    // One outcome per case, as readers take it: its text lists every check that did not
    // hold, and last the script error that stopped the case.
    std::string all;
    // Gathered even when an error follows, so that the checks that failed before it still reach
    // the report.
    for (const CheckOutcome& check : c.failures) {
        all += FailureText(results, check) + "\n";
    }
    if (c.error) {
        const std::string text = ErrorText(results, *c.error);
        *xml += "      <error" + Attribute("message", text) + Attribute("type", "script error") +
                ">" + XmlText(all + text + "\n") + "</error>\n";
    } else if (c.Failed()) {
        *xml += "      <failure" + Attribute("message", FailureText(results, c.failures[0])) +
                Attribute("type", "check") + ">" + XmlText(all) + "</failure>\n";
    }
    if (!c.output.empty()) {
        *xml += "      <system-out>" + XmlText(c.output) + "</system-out>\n";
    }
    *xml += "    </testcase>\n";
}

} // namespace

std::string FailureText(const CRunResults& results, const CheckOutcome& check) {
    const std::string where =
        check.where.empty() ? Where(results, check.file, check.line) : check.where;
    std::string text = where + ": expected " + check.expected + " got " + check.seen;
    // An outcome without the text of its check gets no empty brackets.
    if (!check.check.empty()) {
        text += " (" + check.check + ")";
    }
    return text;
}

std::string ErrorText(const CRunResults& results, const ScriptFault& error) {
    const std::string where =
        error.where.empty() ? Where(results, error.file, error.line) : error.where;
    // Without a place, as for a script that could not be read, the message stands alone.
    return where.empty() ? error.message : where + ": " + error.message;
}

std::string JUnitReport(const CRunResults& results) {
    const Counts counts = Count(results.Cases());
    // Read once: Seconds() asks the clock at each call, and both elements are to show the same
    // time.
    const std::string time = Seconds(results.Seconds());
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<testsuites" + Attribute("name", "probix") + CountAttributes(counts, false) +
           Attribute("time", time) + ">\n";
    xml += "  <testsuite" + Attribute("name", results.ScriptName()) +
           CountAttributes(counts, true) + Attribute("time", time) +
           Attribute("file", results.Script()) + ">\n";
    for (const CaseResult& c : results.Cases()) {
        AppendCase(&xml, results, c);
    }
    xml += "  </testsuite>\n</testsuites>\n";
    return xml;
}
