// What a script run reports: one line per failed check, a summary, and the exit code.
#pragma once

#include <string>
#include <vector>

class CCheckReport {
public:
    enum ExitCode { AllPassed = 0, CheckFailed = 1, ScriptFailed = 2 };

    void Pass() { ++m_passed; }
    // "FAIL line N: expected X got Y (CHECK)"; expected and got are already in their shown
    // form, check is the line as written (left out when empty).
    std::string Fail(int line, const std::string& expected, const std::string& got,
                     const std::string& check = {});
    // "ERROR line N: message" ("ERROR: message" for line 0); the run stops there.
    std::string Error(int line, const std::string& message);
    // The same counts without the texts, for a runner that words its lines elsewhere.
    void AddFailure() { ++m_failed; }
    void AddError() { m_error = true; }

    // "FAIL WHERE: expected X got Y (CHECK)", WHERE as ScriptLocation::Text words it.
    static std::string FailText(const std::string& where, const std::string& expected,
                                const std::string& got, const std::string& check);
    // "ERROR WHERE: message", "ERROR: message" for an empty WHERE.
    static std::string ErrorText(const std::string& where, const std::string& message);

    int Failed() const { return m_failed; }
    bool HasError() const { return m_error; }
    std::string Summary() const; // "N passed, M failed"
    int Exit() const;

private:
    int m_passed = 0;
    int m_failed = 0;
    bool m_error = false;
};
