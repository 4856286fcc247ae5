/*
 * Creates the process's one script session, gives it the script and posts its first step. A script
 * that cannot be read takes the same path with a load error instead of a program, so the session
 * itself reports it and sets the exit code.
 */
#include "script/ScriptRunner.h"

#include "script/ScriptSession.h"
#include "script/core/ScriptFile.h"

#include <memory>

namespace {

// One run per process; it lives until the program ends because its last step may run after
// the console's modal loop has returned.
std::unique_ptr<CScriptSession>& Session() {
    static std::unique_ptr<CScriptSession> session;
    return session;
}

} // namespace

void StartScriptText(CConsole& console, const AppOptions& options, const std::string& text,
                     int* exitCode) {
    // A second start replaces the session, and with it the steps still queued. exitCode is kept as
    // a pointer and written when the run finishes, so it must outlive the run.
    Session() = std::make_unique<CScriptSession>(console, options, exitCode);
    Session()->Load(text, options.scriptPath);
    Session()->Begin();
}

void StartScript(CConsole& console, const AppOptions& options, int* exitCode) {
    std::string text;
    if (const auto why = ReadScriptFile(options.scriptPath, &text)) {
        Session() = std::make_unique<CScriptSession>(console, options, exitCode);
        Session()->LoadFailed("cannot read the script " + options.scriptPath + ": " + *why);
        Session()->Begin();
        return;
    }
    StartScriptText(console, options, text, exitCode);
}

std::string DemoScript() {
    return "# The built-in demo: the console as it starts, then open on the simulated card.\n"
           "dump\n"
           "click 1046      # Open\n"
           "wait 100ms\n"
           "expect text 1048 \"Open Device Success!\"\n"
           "dump\n";
}
