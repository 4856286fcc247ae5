// Runs a script in the console window modally, as the program does, and keeps what it printed.
#pragma once

#include "app/WinApp.h"
#include "console/Console.h"
#include "script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <string>

struct ScriptRunResult {
    int exit = -1;
    std::string out;
    std::string err;
};

inline ScriptRunResult RunScriptModally(const AppOptions& options, const std::string& text) {
    ScriptRunResult run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        const std::unique_ptr<CConsole> console = MakeConsole();
        StartScriptText(*console, options, text, &run.exit);
        console->DoModal();
    }
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}
