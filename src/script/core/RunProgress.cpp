#include "script/core/RunProgress.h"

#include "script/core/ReportText.h"

CRunProgress::CRunProgress(Clock clock, Write write, bool terminal, double quietSeconds)
    : m_clock(std::move(clock)), m_write(std::move(write)), m_terminal(terminal),
      m_start(m_clock()), m_quiet(quietSeconds) {}

void CRunProgress::Update(const std::string& running, int done) {
    // Until a test case exists there is nothing to count: a plain script's standard error
    // stays as it always was, however long it runs.
    if (running.empty() && done == 0) {
        return;
    }
    if (running == m_lastRunning && done == m_lastDone) {
        return;
    }
    if (m_clock() - m_start <= m_quiet) {
        return;
    }
    m_lastRunning = running;
    m_lastDone = done;
    m_shown = true;
    const std::string text = ProgressText(running, done);
    // Erase to the end of the line: a shorter text leaves nothing of the longer one before.
    m_write(m_terminal ? "\r" + text + "\x1b[K" : text + "\n");
}

void CRunProgress::Clear() {
    if (m_shown && m_terminal && m_lastDone >= 0) {
        m_write("\r\x1b[K");
        m_lastDone = -1;
    }
}

void CRunProgress::Finish() {
    if (m_shown && m_terminal && m_lastDone >= 0) {
        m_write("\n");
    }
    m_shown = false;
}

std::string ProgressText(const std::string& running, int done) {
    std::string text =
        "probix: " + std::to_string(done) + (done == 1 ? " test case" : " test cases") + " done";
    if (!running.empty()) {
        text += ", running \"" + PrintableText(running, false) + "\"";
    }
    return text;
}
