/*
 * Gives the program one application object that passes settings calls on to the profile store it
 * owns. The constructor picks the default store from the executable's name and then publishes the
 * object through a global pointer, which AfxGetApp hands out. Both write calls go through Written,
 * which turns the first failure into a message on standard error and passes the result on
 * unchanged.
 */
#include "app/WinApp.h"

#include "app/core/ErrorOutput.h"

#include <filesystem>
#include <system_error>

namespace {

CWinApp* g_app = nullptr;

// The profile is named after the program, as the platform names its default store.
std::string ExecutableBaseName() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.filename().empty()) {
        return "probix";
    }
    return exe.filename().string();
}

} // namespace

CWinApp::CWinApp()
    : m_profile(std::make_unique<CProfile>(CProfile::DefaultPath(ExecutableBaseName()))) {
    g_app = this;
}

CWinApp::~CWinApp() {
    // An earlier object that dies after a later one was constructed must not clear the later one's
    // pointer.
    if (g_app == this) {
        g_app = nullptr;
    }
}

int CWinApp::GetProfileInt(const std::string& section, const std::string& key, int defaultValue) {
    return m_profile->GetProfileInt(section, key, defaultValue);
}

std::string CWinApp::GetProfileString(const std::string& section, const std::string& key,
                                      const std::string& defaultValue) {
    return m_profile->GetProfileString(section, key, defaultValue);
}

bool CWinApp::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    return Written(m_profile->WriteProfileInt(section, key, value));
}

bool CWinApp::WriteProfileString(const std::string& section, const std::string& key,
                                 const std::string& value) {
    return Written(m_profile->WriteProfileString(section, key, value));
}

bool CWinApp::Written(bool ok) {
    if (!ok && !m_profileWarned) {
        m_profileWarned = true;
        PrintError("cannot write the settings profile " + m_profile->Path() + " (" +
                   m_profile->WriteError() +
                   "): settings are not kept, later failures go unreported");
    }
    return ok;
}

// Destroys the old store, so a reference taken from Profile() before this call must not be used
// after it.
void CWinApp::SetProfilePath(const std::string& path) {
    m_profile = std::make_unique<CProfile>(path);
}

CWinApp* AfxGetApp() {
    return g_app;
}
