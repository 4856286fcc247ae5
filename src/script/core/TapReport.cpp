/*
 * Turns case results into lines of a TAP version 13 stream, each function returning text for the
 * caller to write. The caller supplies the case number and the final count, as nothing is kept
 * between calls. Case names, skip reasons, messages and echo texts go through the shared text
 * helpers before they enter the stream.
 */
#include "script/core/TapReport.h"

#include "script/core/JUnitReport.h"
#include "script/core/ReportText.h"

std::string TapHeader() {
    return "TAP version 13\n";
}

std::string TapCase(const CRunResults& results, const CaseResult& result, int number) {
    const bool ok = !result.error && !result.Failed();
    std::string text = std::string(ok ? "ok " : "not ok ") + std::to_string(number) + " - " +
                       TapDescription(result.name);
    if (!result.skipped.empty()) {
        text += " # SKIP " + TapDescription(result.skipped);
    }
    text += "\n";
    // A case that passed has no diagnostic block, even when it was skipped.
    if (ok) {
        return text;
    }
    text += "  ---\n";
    if (result.error) {
        text += "  severity: error\n";
        text += "  message: " + YamlQuoted(ErrorText(results, *result.error)) + "\n";
        text += "  file: " + YamlQuoted(result.error->file) + "\n";
        text += "  line: " + std::to_string(result.error->line) + "\n";
    } else {
        text += "  severity: fail\n";
        // This branch is reached only without a script error, so it relies on Failed() meaning
        // that failures has at least one entry.
        text += "  message: " + YamlQuoted(FailureText(results, result.failures[0])) + "\n";
    }
    // Tested apart from the error, since a case can have failed checks and then end in a script
    // error; both are listed.
    if (result.Failed()) {
        text += "  failures:\n";
        for (const CheckOutcome& check : result.failures) {
            text += "    - file: " + YamlQuoted(check.file) + "\n";
            text += "      line: " + std::to_string(check.line) + "\n";
            text += "      check: " + YamlQuoted(check.check) + "\n";
            text += "      expected: " + YamlQuoted(check.expected) + "\n";
            text += "      seen: " + YamlQuoted(check.seen) + "\n";
        }
    }
    text += "  ...\n";
    return text;
}

std::string TapPlan(int count) {
    return "1.." + std::to_string(count) + "\n";
}

std::string TapComment(const std::string& text) {
    std::string out;
    size_t start = 0;
    // The loop runs at least once, so an empty text still gives one comment line. "a\nb" gives
    // two, and a final line feed adds an empty one.
    do {
        const size_t feed = text.find('\n', start);
        const std::string line =
            text.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
        out += "# " + PrintableText(line, false) + "\n";
        // size + 1 ends the loop after the last line, while a start equal to size still means an
        // empty last line.
        start = feed == std::string::npos ? text.size() + 1 : feed + 1;
    } while (start <= text.size());
    return out;
}
