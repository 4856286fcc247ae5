// The application object's framework part: the profile functions on the default store and
// the options the program was started with.
#pragma once

#include "app/core/AppOptions.h"
#include "app/core/LogFile.h"
#include "app/core/Profile.h"

#include <memory>
#include <string>

class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual bool InitInstance() { return false; }

    // Always section "Default" in practice; kept general as the platform's are. The first
    // write that fails is reported on standard error, once: the console goes on without it.
    int GetProfileInt(const std::string& section, const std::string& key, int defaultValue);
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue = {});
    bool WriteProfileInt(const std::string& section, const std::string& key, int value);
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value);

    void SetProfilePath(const std::string& path);
    CProfile& Profile() { return *m_profile; }
    AppOptions& Options() { return m_options; }
    // Opened at start-up when --event-log names a file.
    CLogFile& EventLogFile() { return m_eventLogFile; }

    class CDialog* m_pMainWnd = nullptr;

private:
    bool Written(bool ok);

    std::unique_ptr<CProfile> m_profile;
    AppOptions m_options;
    CLogFile m_eventLogFile;
    bool m_profileWarned = false;
};

// The one application object (the last CWinApp constructed).
CWinApp* AfxGetApp();
