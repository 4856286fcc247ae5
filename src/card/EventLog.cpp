#include "app/WinApp.h"
#include "app/core/ErrorOutput.h"
#include "card/core/LogFormat.h"
#include "console/ConsoleDlg.h"
#include "winui/Clock.h"

void CConsoleDlg::LogEvent(uint32_t eventWord, uintptr_t argument, bool noData) {
    const std::optional<std::string> message =
        noData ? LogMessageWithoutData(eventWord) : LogMessage(eventWord, argument);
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
    if (app == nullptr) {
        return;
    }
    // A log file that fails costs the file, never the console.
    if (const auto warning = app->EventLogFile().Append(line)) {
        PrintError(*warning);
    }
}
