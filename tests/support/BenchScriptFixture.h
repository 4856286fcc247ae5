// A script run in the console window on the simulated card, from a fresh profile in a folder
// of its own, with the bench reset before and after.
#pragma once

#include "ScriptRun.h"

#include "winui/Clock.h"

#include <vardex/bench.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" vardex::IBench* VardexBench();

class ScriptBenchTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("PROBIX_SIM");
        VardexBench()->Reset();
        m_dir = std::filesystem::temp_directory_path() /
                ("probix-script-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_app.SetProfilePath((m_dir / "probix.ini").string());
    }
    void TearDown() override {
        CClock::UseVirtual(false);
        VardexBench()->Reset();
        std::filesystem::remove_all(m_dir);
    }

    // Its includes are relative to the test's folder; tap asks for TAP output.
    ScriptRunResult RunScript(const std::string& text, bool virtualTime = true, bool tap = false) {
        std::filesystem::remove(m_dir / "probix.ini");
        AppOptions options;
        options.profilePath = (m_dir / "probix.ini").string();
        options.virtualTime = virtualTime;
        options.tap = tap;
        options.scriptPath = (m_dir / "script.pbx").string();
        ScriptRunResult run = RunScriptModally(options, text);
        CClock::UseVirtual(false);
        VardexBench()->Reset();
        return run;
    }

    CWinApp m_app;
    std::filesystem::path m_dir;
};
