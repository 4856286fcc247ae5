// The program: options, the offscreen start, and the application object that runs the
// console window. CConsoleApp lives here because the app layer sits below the console.
#include "app/WinApp.h"
#include "app/core/CommandLine.h"
#include "console/ConsoleDlg.h"
#include "script/ScriptRunner.h"
#include "winui/Clock.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

class CConsoleApp : public CWinApp {
public:
    bool InitInstance() override;
    int ExitCode() const { return m_exitCode; }

private:
    int m_exitCode = 0;
};

bool CConsoleApp::InitInstance() {
    CConsoleDlg dlg;
    m_pMainWnd = &dlg;
    if (!Options().scriptPath.empty()) {
        StartScript(dlg, Options(), &m_exitCode);
    }
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}

CConsoleApp theApp;

std::string TempDir() {
    const char* tmp = std::getenv("TMPDIR");
    return (tmp != nullptr && tmp[0] != 0) ? tmp : "/tmp";
}

// The demo runs as a script file of its own, removed when the program ends.
class DemoScriptFile {
public:
    bool Create() {
        std::string pattern = TempDir() + "/probix-demo-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            return false;
        }
        ::close(fd);
        m_path = pattern;
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << DemoScript();
        return static_cast<bool>(out.flush());
    }
    ~DemoScriptFile() {
        if (!m_path.empty()) {
            std::remove(m_path.c_str());
        }
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace

int main(int argc, char** argv) {
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    AppOptions options;
    std::string error;
    switch (ParseCommandLine({argv + 1, argv + argc}, &options, &error)) {
    case CommandLineResult::Help:
        std::cout << UsageText(program);
        return 0;
    case CommandLineResult::Error:
        std::cerr << program << ": " << error << "\n" << UsageText(program);
        return 2;
    case CommandLineResult::Run:
        break;
    }

    // The simulated card reads its configuration when it is first touched.
    if (!options.simConfig.empty()) {
        ::setenv("PROBIX_SIM", options.simConfig.c_str(), 1);
    }
    if (NeedsOffscreenPlatform(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                               std::getenv("QT_QPA_PLATFORM"))) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    options.offscreen = platform != nullptr && std::string(platform) == "offscreen";

    DemoScriptFile demo;
    const bool runDemo = options.offscreen && options.scriptPath.empty();
    if (runDemo) {
        if (!demo.Create()) {
            std::cerr << program << ": cannot write the demo script in " << TempDir() << "\n";
            return 1;
        }
        options.scriptPath = demo.Path();
        if (options.screenshotPath.empty()) {
            options.screenshotPath = TempDir() + "/probix-" + std::to_string(::getpid()) + ".png";
        }
    }

    QApplication qtApp(argc, argv);
    if (options.virtualTime) {
        CClock::UseVirtual(true);
    }
    if (!options.profilePath.empty()) {
        theApp.SetProfilePath(options.profilePath);
    }
    theApp.Options() = options;
    theApp.InitInstance();

    if (runDemo) {
        std::cout << "Screenshot: " << options.screenshotPath << std::endl;
    }
    return theApp.ExitCode();
}
