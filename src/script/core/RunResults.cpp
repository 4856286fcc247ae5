/*
 * Sorts a run's events into cases as they arrive. Checks, errors and printed lines go to the case
 * Current() picks: the innermost open block, else a case for the script itself, made when first
 * needed. Cases are held by index, because the list moves them as it grows. What is stored is also
 * added to m_kept, and a case ends through End whichever way it got there.
 */
#include "script/core/RunResults.h"

#include "script/core/HtmlReport.h"

#include <filesystem>

namespace {

// An estimate: the struct plus the characters and numbers its strings and vectors hold, not their
// spare capacity.
size_t KeptBytesOf(const CheckOutcome& check) {
    const CheckSignal& signal = check.signal;
    return sizeof(CheckOutcome) + check.file.size() + check.check.size() + check.expected.size() +
           check.seen.size() + check.where.size() + signal.measured.size() +
           (signal.blockDbm0.size() + signal.spectrumDbm0.size()) * sizeof(float) +
           (signal.expectedHz.size() + signal.expectedCadenceMs.size()) * sizeof(int);
}

} // namespace

CRunResults::CRunResults(std::string script, Clock clock)
    : m_script(std::move(script)), m_clock(std::move(clock)), m_start(Now()) {}

std::string CRunResults::ScriptName() const {
    const std::string stem = std::filesystem::path(m_script).stem().string();
    return stem.empty() ? std::string("script") : stem;
}

void CRunResults::OnCaseBegin(const std::string& name, const std::string& file, int line) {
    CaseResult& result = m_cases.emplace_back();
    result.name = name;
    result.file = file;
    result.line = line;
    result.started = Now();
    m_open.push_back(m_cases.size() - 1);
    m_kept += sizeof(CaseResult) + name.size() + file.size();
}

void CRunResults::OnCaseEnd() {
    if (m_open.empty()) {
        return;
    }
    const size_t index = m_open.back();
    // Taken off before End, so that a callback asking Running() gets the enclosing block, not the
    // one that ended.
    m_open.pop_back();
    End(index);
}

void CRunResults::End(size_t index) {
    CaseResult& result = m_cases[index];
    // A second end is ignored, so m_ended and the callback count a case once.
    if (!result.open) {
        return;
    }
    result.open = false;
    result.seconds = Now() - result.started;
    ++m_ended;
    if (onCaseEnded) {
        onCaseEnded(result);
    }
}

CaseResult& CRunResults::Current() {
    if (!m_open.empty()) {
        return m_cases[m_open.back()];
    }
    // A script whose events all fall inside blocks gets no case of its own.
    if (!m_scriptCase) {
        CaseResult& result = m_cases.emplace_back();
        result.name = ScriptName();
        result.file = m_script;
        result.started = Now();
        m_scriptCase = m_cases.size() - 1;
        m_kept += sizeof(CaseResult) + result.name.size() + result.file.size();
    }
    return m_cases[*m_scriptCase];
}

void CRunResults::OnCheck(const CheckOutcome& check) {
    CaseResult& result = Current();
    result.checks.push_back(check);
    // A stored level is 4 bytes here and up to a bar of the HTML page: the page counts too.
    m_kept += KeptBytesOf(check) + HtmlPlotBytes(check.signal);
    if (check.passed) {
        ++result.passed;
    } else {
        // A failed check is stored twice, here and in checks, hence counted twice.
        result.failures.push_back(check);
        m_kept += KeptBytesOf(check);
    }
}

void CRunResults::OnError(const ScriptFault& error) {
    CaseResult& result = Current();
    // The first error stays; a later one for the same case is dropped.
    if (!result.error) {
        result.error = error;
        m_kept += error.file.size() + error.message.size() + error.where.size();
    }
}

void CRunResults::OnEmptyLoop(const std::string& file, int line, const std::string& loop,
                              const std::string& why) {
    // A case of its own, so that a CI's list shows the skipped loop where it would show the
    // ports it was meant to test.
    CaseResult& result = m_cases.emplace_back();
    result.name = loop + " (line " + std::to_string(line) + ")";
    result.file = file;
    result.line = line;
    result.started = Now();
    result.skipped = "the loop ran over no channel: " +
                     (why.empty() ? std::string("the card has none of that kind") : why);
    m_kept += sizeof(CaseResult) + result.name.size() + file.size() + result.skipped.size();
    // Ended by index and not put in m_open, so an enclosing block stays the current one.
    End(m_cases.size() - 1);
}

void CRunResults::OnEcho(const std::string& text) {
    Current().output += text + "\n";
    m_kept += text.size() + 1;
}

void CRunResults::Close() {
    while (!m_open.empty()) {
        OnCaseEnd();
    }
    // The script's own case is not in m_open, so it is ended apart.
    if (m_scriptCase) {
        End(*m_scriptCase);
    }
}

const CaseResult* CRunResults::Running() const {
    // The pointer holds until another case is added, which may move the list.
    return m_open.empty() ? nullptr : &m_cases[m_open.back()];
}

double CRunResults::Seconds() const {
    return Now() - m_start;
}
