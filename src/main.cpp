// The program: options, the offscreen start, and the application object that runs the
// console window. CConsoleApp lives here because the app layer sits below the console.
#include "app/WinApp.h"
#include "app/core/CommandLine.h"
#include "app/core/ErrorOutput.h"
#include "app/core/ResourceIds.h"
#include "app/core/RuntimeDir.h"
#include "app/core/TempFolder.h"
#include "benchwin/BenchLink.h"
#include "clock/Clock.h"
#include "console/ConsoleDlg.h"
#include "script/ScriptRunner.h"
#include "script/core/BenchFile.h"

#include <vardex/bench.h>

#include <QApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>
#include <vector>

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
    if (OpensBenchAtStart(Options(), FindBench() != nullptr)) {
        // Once the console's loop runs: the bench window stands beside the console's window.
        QTimer::singleShot(0, [&dlg] { dlg.DispatchSysCommand(IDM_BENCH, 0); });
    }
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

// Qt's own warnings are the program's messages too. While the platform is being chosen they
// are held back: a display that cannot be opened is reported in one line of the program's own.
std::vector<std::string>* g_heldQtMessages = nullptr;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    std::string line = text.toStdString();
    if (context.category != nullptr && std::strcmp(context.category, "default") != 0) {
        line = std::string(context.category) + ": " + line;
    }
    if (g_heldQtMessages != nullptr && type != QtFatalMsg) {
        g_heldQtMessages->push_back(line);
        return;
    }
    PrintError(line);
}

const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The simulated card takes --sim, else PROBIX_SIM; a text it refuses stops the program, since
// a run on the default card instead would test a card other than the one asked for.
bool SetUpPositions(const AppOptions& options) {
    const bool fromOption = !options.simPositions.empty();
    const char* env = std::getenv("PROBIX_SIM");
    if (!fromOption && env == nullptr) {
        return true;
    }
    const std::string source = fromOption ? "--sim" : "PROBIX_SIM";
    const std::string text = fromOption ? options.simPositions : std::string(env);
    const vardex::Bench* bench = FindBench();
    if (bench == nullptr) {
        PrintError(source + (fromOption ? " is given" : " is set") +
                   ", but the card library is not the simulated card");
        return false;
    }
    std::string error;
    if (!bench->card->SetChannels(text, &error)) {
        PrintError(source + ": " + error);
        return false;
    }
    // A bench reset returns the card to PROBIX_SIM's positions: keep them the ones asked for.
    ::setenv("PROBIX_SIM", text.c_str(), 1);
    return true;
}

// Then the bench file, entry by entry: its positions replace PROBIX_SIM's but not --sim's.
bool SetUpSimulatedCard(const AppOptions& options) {
    if (!SetUpPositions(options)) {
        return false;
    }
    if (options.benchFile.empty()) {
        return true;
    }
    const vardex::Bench* bench = FindBench();
    if (bench == nullptr) {
        PrintError("--bench-file is given, but the card library is not the simulated card");
        return false;
    }
    BenchFileOptions fileOptions;
    fileOptions.keepPositions = !options.simPositions.empty();
    std::string error;
    if (!ApplyBenchFile(options.benchFile, *bench->card, *bench->ports, fileOptions, &error)) {
        PrintError("--bench-file: " + error);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    AppOptions options;
    std::string error;
    switch (ParseCommandLine({argv + 1, argv + argc}, &options, &error)) {
    case CommandLineResult::Help:
        std::cout << UsageText(program);
        return 0;
    case CommandLineResult::Version:
        std::cout << VersionText(PROBIX_VERSION, qVersion());
        return 0;
    case CommandLineResult::Error:
        PrintError(error + " (" + program + " --help lists the options)");
        return 2;
    case CommandLineResult::Run:
        break;
    }
    options.commandLine = CommandLineText({argv, argv + argc});
    qInstallMessageHandler(OnQtMessage);
    // Past a file-size limit (ulimit -f) a write would kill the program; ignored, it fails with
    // EFBIG, which the event log and the profile handle as they handle a full disk.
    std::signal(SIGXFSZ, SIG_IGN);

    if (!SetUpSimulatedCard(options)) {
        return 2;
    }
    if ((options.benchWindow || !options.benchShotPath.empty()) && FindBench() == nullptr) {
        PrintError(std::string(options.benchWindow ? "--bench" : "--screenshot-bench") +
                   " is given, but the card library is not the simulated card");
        return 2;
    }
    // A run that asked for a log file and cannot have it stops before the window opens.
    if (!options.eventLogPath.empty() &&
        !theApp.EventLogFile().Open(options.eventLogPath, &error)) {
        PrintError("cannot open the event log " + options.eventLogPath + ": " + error);
        return 2;
    }

    const bool noDisplay = NeedsOffscreenPlatform(
        std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("QT_QPA_PLATFORM"));
    const std::string platforms =
        noDisplay ? "offscreen" : PlatformsToTry(Env("QT_QPA_PLATFORM"), Env("XDG_SESSION_TYPE"));
    const bool offscreenChosen = platforms == "offscreen";
    ::setenv("QT_QPA_PLATFORM", platforms.c_str(), 1);

    DemoScriptFile demo;
    const bool runDemo = offscreenChosen && options.scriptPath.empty();
    if (runDemo) {
        if (!demo.Create()) {
            PrintError("cannot write the demo script in " + TempDir());
            return 1;
        }
        options.scriptPath = demo.Path();
        if (options.screenshotPath.empty()) {
            options.screenshotPath = TempDir() + "/probix-" + std::to_string(::getpid()) + ".png";
        }
    }

    // A script run leaves the console's own settings alone: it starts from the defaults, in a
    // profile of its own that goes when the program ends.
    CTempFolder freshProfile;
    if (!options.scriptPath.empty() && options.profilePath.empty()) {
        if (!freshProfile.Create(TempDir(), "probix-profile-", &error)) {
            PrintError("cannot make the script run's profile: " + error);
            return 2;
        }
        options.profilePath = freshProfile.Path() + "/probix.ini";
    }

    // Without a runtime folder Qt would make one of its own and say so on every run.
    if (Env("XDG_RUNTIME_DIR")[0] == 0) {
        const std::string runtimeDir = PrivateRuntimeDir(TempDir(), ::getuid(), &error);
        if (!runtimeDir.empty()) {
            ::setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
        }
    }

    std::vector<std::string> qtStartMessages;
    g_heldQtMessages = &qtStartMessages;
    QApplication qtApp(argc, argv);
    g_heldQtMessages = nullptr;
    // Qt falls back to the last platform of the list when no display could be opened; that
    // is said first, and Qt's own words on it are left out.
    const bool displayFailed = !offscreenChosen && QGuiApplication::platformName() == "offscreen";
    if (displayFailed) {
        const std::string display =
            DisplayName(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
        PrintError("cannot open display " + display +
                   (options.scriptPath.empty() ? "" : ", so the script runs offscreen"));
    }
    for (const std::string& line : qtStartMessages) {
        if (!displayFailed || line.rfind("qt.qpa.", 0) != 0) {
            PrintError(line);
        }
    }
    if (displayFailed && options.scriptPath.empty()) {
        return 2;
    }
    options.offscreen = offscreenChosen || displayFailed;
    QGuiApplication::setApplicationVersion(PROBIX_VERSION);
    QGuiApplication::setDesktopFileName("probix");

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
