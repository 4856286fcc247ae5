#include "app/WinApp.h"
#include "card/core/LogFormat.h"
#include "console/ConsoleDlg.h"
#include "winui/Clock.h"

void CConsoleDlg::LogEvent(uint32_t eventWord, uintptr_t argument) {
    const std::optional<std::string> message = LogMessage(eventWord, argument);
    if (!message) {
        return;
    }
    const std::string line = LogLine(CClock::Now(), *message);
    // The caret always sits at the end, so replacing the selection appends.
    m_eventLog.ReplaceSel(line);
    const long end = m_eventLog.GetTextLength();
    m_eventLog.SetSel(end, end);
    AppendLogFile(line);
}

void CConsoleDlg::AppendLogFile(const std::string& line) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr || app->Options().eventLogPath.empty()) {
        return;
    }
    if (!m_eventLogFile.is_open()) {
        // A log file that cannot be opened costs the file, never the console.
        m_eventLogFile.clear();
        m_eventLogFile.open(app->Options().eventLogPath,
                            std::ios::out | std::ios::app | std::ios::binary);
        if (!m_eventLogFile.is_open()) {
            return;
        }
    }
    m_eventLogFile.write(line.data(), static_cast<std::streamsize>(line.size()));
    m_eventLogFile.flush();
}
