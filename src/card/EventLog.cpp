#include "app/WinApp.h"
#include "app/core/ErrorOutput.h"
#include "card/core/LogFormat.h"
#include "clock/Clock.h"
#include "console/ConsoleDlg.h"

void CConsoleDlg::LogEvent(uint32_t eventWord, uintptr_t argument, bool noData) {
    // One buffer for every line, and the prefix formatted once a second.
    m_logLine.clear();
    if (!AppendLogMessage(m_logLine, eventWord, argument, noData)) {
        return;
    }
    m_logLine.insert(0, m_logStamp.PrefixAt(CClock::ReadWall()));
    m_logLine += '\n';
    // The caret always sits at the end, so replacing the selection appends.
    m_eventLog.ReplaceSel(m_logLine);
    const long end = m_eventLog.GetTextLength();
    m_eventLog.SetSel(end, end);
    AppendLogFile(m_logLine);
}

void CConsoleDlg::AppendLogFile(const std::string& line) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return;
    }
    // A log file that fails costs the file, never the console.
    if (const auto warning = app->EventLogFile().Append(line)) {
        PrintError(*warning);
    }
}
