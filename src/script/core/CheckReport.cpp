#include "script/core/CheckReport.h"

std::string CCheckReport::Fail(int line, const std::string& expected, const std::string& got,
                               const std::string& check) {
    ++m_failed;
    std::string text =
        "FAIL line " + std::to_string(line) + ": expected " + expected + " got " + got;
    if (!check.empty()) {
        text += " (" + check + ")";
    }
    return text;
}

std::string CCheckReport::Error(int line, const std::string& message) {
    m_error = true;
    if (line <= 0) {
        return "ERROR: " + message; // not about a line: the script could not be read
    }
    return "ERROR line " + std::to_string(line) + ": " + message;
}

std::string CCheckReport::Summary() const {
    return std::to_string(m_passed) + " passed, " + std::to_string(m_failed) + " failed";
}

int CCheckReport::Exit() const {
    if (m_error) {
        return ScriptFailed;
    }
    return m_failed > 0 ? CheckFailed : AllPassed;
}
