// The automation runner: `probix --script FILE` acts on the window as a technician would and
// on the simulated bench, and checks what the window, the log, the profile and the card show.
#pragma once

#include <string>

class CConsole;
struct AppOptions;

// Starts the script once the console's modal loop runs (it steps through posted events, so
// it goes on while a modal dialog of the console is up). When the script ends it prints
// "N passed, M failed", writes the screenshot if asked, stores the exit code (0 all passed,
// 1 a check failed, 2 a script error) in *exitCode and closes the console.
void StartScript(CConsole& console, const AppOptions& options, int* exitCode);

// The script `make run` runs when there is no display.
std::string DemoScript();

// The same with the script's text given (window tests, the demo); its includes are relative
// to options.scriptPath's folder when it names one, else to the working folder.
void StartScriptText(CConsole& console, const AppOptions& options, const std::string& text,
                     int* exitCode);
