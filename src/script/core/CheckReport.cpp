/*
 * Keeps the tally of a script run and words its results. Fail and Error both record and format,
 * while the static text functions only format, so a runner with its own locations can pair them
 * with AddFailure and AddError.
 */
#include "script/core/CheckReport.h"

std::string CCheckReport::FailText(const std::string& where, const std::string& expected,
                                   const std::string& got, const std::string& check) {
    std::string text = "FAIL " + where + ": expected " + expected + " got " + got;
    if (!check.empty()) {
        text += " (" + check + ")";
    }
    return text;
}

std::string CCheckReport::ErrorText(const std::string& where, const std::string& message) {
    if (where.empty()) {
        return "ERROR: " + message; // not about a line: the script could not be read
    }
    return "ERROR " + where + ": " + message;
}

std::string CCheckReport::Fail(int line, const std::string& expected, const std::string& got,
                               const std::string& check) {
    AddFailure();
    return FailText("line " + std::to_string(line), expected, got, check);
}

std::string CCheckReport::Error(int line, const std::string& message) {
    AddError();
    // Any line of 0 or less becomes an empty place, which ErrorText words without a location.
    return ErrorText(line <= 0 ? "" : "line " + std::to_string(line), message);
}

std::string CCheckReport::Summary() const {
    return std::to_string(m_passed) + " passed, " + std::to_string(m_failed) + " failed";
}

int CCheckReport::Exit() const {
    // A script error outranks failed checks: three failures and an error exit with 2, not 1.
    if (m_error) {
        return ScriptFailed;
    }
    return m_failed > 0 ? CheckFailed : AllPassed;
}
