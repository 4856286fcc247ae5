#include "app/WinApp.h"
#include "app/core/ErrorOutput.h"
#include "card/CardLink.h"
#include "card/core/LogFormat.h"
#include "clock/Clock.h"

void CCardLink::LogEvent(uint32_t eventWord, uintptr_t argument, bool noData) {
    // One buffer for every line, and the prefix formatted once a second.
    m_logLine.clear();
    if (!AppendLogMessage(m_logLine, eventWord, argument, noData)) {
        return;
    }
    m_logLine.insert(0, m_logStamp.PrefixAt(CClock::ReadWall()));
    m_logLine += '\n';
    // The caret always sits at the end, so replacing the selection appends.
    m_log.ReplaceSel(m_logLine);
    const long end = m_log.GetTextLength();
    m_log.SetSel(end, end);
    AppendLogFile(m_logLine);
}

void CCardLink::AppendLogFile(const std::string& line) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return;
    }
    // A log file that fails costs the file, never the console.
    if (const auto warning = app->EventLogFile().Append(line)) {
        PrintError(*warning);
    }
}
