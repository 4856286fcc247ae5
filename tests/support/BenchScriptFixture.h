// A script run in the console window on the simulated card, from a fresh profile in a folder
// of its own, with the bench reset before and after.
#pragma once

#include "ScriptRun.h"

#include "clock/Clock.h"

#include <vardex/bench.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" const vardex::Bench* VardexGetBench();

class ScriptBenchTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("PROBIX_SIM");
        VardexGetBench()->card->Reset();
        m_dir = std::filesystem::temp_directory_path() /
                ("probix-script-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_app.SetProfilePath((m_dir / "probix.ini").string());
    }
    void TearDown() override {
        CClock::UseVirtual(false);
        VardexGetBench()->card->Reset();
        std::filesystem::remove_all(m_dir);
    }

    // Its includes are relative to the test's folder; tap asks for TAP output.
    ScriptRunResult RunScript(const std::string& text, bool virtualTime = true, bool tap = false) {
        AppOptions options = ScriptOptions("script.pbx");
        options.virtualTime = virtualTime;
        options.tap = tap;
        return RunScriptWith(options, text);
    }
    // A run in virtual time of the script NAME in the test's folder, on the profile there.
    AppOptions ScriptOptions(const std::string& name) const {
        AppOptions options;
        options.profilePath = (m_dir / "probix.ini").string();
        options.scriptPath = (m_dir / name).string();
        options.virtualTime = true;
        return options;
    }
    // The script's text run as the options say, from a fresh profile; the clock and the bench
    // are reset after it.
    ScriptRunResult RunScriptWith(const AppOptions& options, const std::string& text) {
        std::filesystem::remove(options.profilePath);
        ScriptRunResult run = RunScriptModally(options, text);
        CClock::UseVirtual(false);
        VardexGetBench()->card->Reset();
        return run;
    }

    CWinApp m_app;
    std::filesystem::path m_dir;
};
