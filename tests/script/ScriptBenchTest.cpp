// The runner in the console window on the simulated card: every bench verb refuses a channel
// that lacks the device it works on, and works on one that has it.
#include "app/WinApp.h"
#include "clock/Clock.h"
#include "console/Console.h"
#include "script/ScriptRunner.h"
#include "script/core/ScriptCommand.h"

#include "BenchScriptFixture.h"

#include <vardex/bench.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

using RunResult = ScriptRunResult;

// A line of the form, with a sample for each placeholder and the channel number for N.
std::string SampleLine(const std::string& usage, int channel) {
    std::istringstream in(usage);
    std::string word;
    std::string line;
    while (in >> word) {
        if (word.front() == '[') {
            break; // an optional group ends a form: left out
        }
        std::string sample = word;
        if (word == "N") {
            sample = std::to_string(channel);
        } else if (word == "CODE") {
            sample = "CMD_START_RING";
        } else if (word == "COUNT") {
            sample = "0";
        } else if (word == "CALL") {
            sample = "Play";
        } else if (word == "\"HEX\"") {
            sample = "\"00\"";
        } else if (word == "VAR") {
            sample = "N";
        } else if (word == "CHANNELS") {
            sample = "fxs";
        } else if (word == "DURATION") {
            sample = "20ms";
        } else if (word == "LEVEL") {
            sample = "-50";
        } else if (word == "\"TIME\"") {
            sample = "\"2026-12-18 19:00:00\"";
        } else if (word.front() == '"') {
            sample = "\"1\"";
        } else if (word.find('|') != std::string::npos) {
            sample = word.substr(0, word.find('|'));
        } else if (std::all_of(word.begin(), word.end(),
                               [](char c) { return c >= 'A' && c <= 'Z'; })) {
            sample = "1"; // ids, rows, statuses, event words, ...
        }
        line += (line.empty() ? "" : " ") + sample;
    }
    return line;
}

// The bench forms whose channel number names a device, read from the grammar itself so that a
// verb added later is tried too.
std::vector<std::pair<std::string, BenchDevice>> BenchForms() {
    std::vector<std::pair<std::string, BenchDevice>> forms;
    for (const std::string& usage : AllUsages()) {
        ScriptCommand cmd;
        bool empty = false;
        std::string error;
        const std::string line = SampleLine(usage, 1);
        if (!ParseScriptLine(line, 1, &cmd, &empty, &error)) {
            ADD_FAILURE() << "the sample " << line << " of " << usage
                          << " does not read: " << error;
            continue;
        }
        if (!cmd.UsesBench() || cmd.args.empty() || cmd.args[0].device == BenchDevice::None) {
            continue;
        }
        forms.emplace_back(usage, cmd.args[0].device);
    }
    return forms;
}

// The card of the runs: channel 1 FXS, 2 FXO, 3 empty, 4 beyond it.
struct Place {
    int channel;
    const char* what;
    bool has[5]; // by BenchDevice: None, Channel, Telephone, Line, Audio
};

const Place kPlaces[] = {
    {1, "an FXS port", {false, true, true, false, true}},
    {2, "an FXO port", {false, true, false, true, true}},
    {3, "an empty position", {false, true, false, false, false}},
    {4, "a channel beyond the card", {false, false, false, false, false}},
};

std::string Missing(BenchDevice device, int channel) {
    const std::string n = std::to_string(channel);
    switch (device) {
    case BenchDevice::Channel:
        return "the card has no channel " + n + " (it has 3)";
    case BenchDevice::Telephone:
        return "channel " + n + " has no telephone";
    case BenchDevice::Line:
        return "channel " + n + " has no exchange line";
    case BenchDevice::Audio:
        return "channel " + n + " has no audio object";
    case BenchDevice::None:
        break;
    }
    return "";
}

TEST_F(ScriptBenchTest, EveryBenchVerbNeedsItsDeviceOnTheChannel) {
    const auto forms = BenchForms();
    // The telephone, line, audio and card-channel verbs all take part.
    for (BenchDevice device :
         {BenchDevice::Channel, BenchDevice::Telephone, BenchDevice::Line, BenchDevice::Audio}) {
        EXPECT_TRUE(std::any_of(forms.begin(), forms.end(),
                                [&](const auto& f) { return f.second == device; }))
            << "no bench form for device " << static_cast<int>(device);
    }
    for (const auto& [usage, device] : forms) {
        for (const Place& place : kPlaces) {
            const std::string line = SampleLine(usage, place.channel);
            const RunResult run = RunScript("card channels \"S2 O3 X0\"\n"
                                            "click 1046\n"
                                            "wait 100ms\n" +
                                            line + "\n");
            const std::string error = "ERROR line 4: " + Missing(device, place.channel);
            if (place.has[static_cast<int>(device)]) {
                EXPECT_EQ(run.err.find(error), std::string::npos)
                    << line << " on " << place.what << ":\n"
                    << run.err;
            } else {
                EXPECT_EQ(run.exit, 2) << line << " on " << place.what << ":\n" << run.out;
                EXPECT_NE(run.err.find(error + "\n"), std::string::npos)
                    << line << " on " << place.what << ":\n"
                    << run.err;
                EXPECT_NE(run.out.find("0 passed, 0 failed"), std::string::npos)
                    << line << " on " << place.what << ":\n"
                    << run.out;
            }
        }
    }
}

TEST_F(ScriptBenchTest, ChecksOnTheRightDeviceStillPassAndFail) {
    const RunResult run = RunScript("card channels \"S2 O3 X0\"\n"
                                    "click 1046\n"
                                    "wait 100ms\n"
                                    "expect phone 1 idle\n"
                                    "expect line 2 idle\n"
                                    "expect sent-count 3 CMD_START_RING 0\n"
                                    "expect line 2 seized\n");
    EXPECT_EQ(run.exit, 1) << run.err;
    EXPECT_NE(run.out.find("FAIL line 7: expected seized got idle (expect line 2 seized)\n"
                           "3 passed, 1 failed"),
              std::string::npos)
        << run.out;
}

// The card's thread delivers while the window's thread opens and closes the card, in real
// time, a hundred times over; under ThreadSanitizer this is the check that the wake-up and
// the event queue hand nothing across threads unseen.
TEST_F(ScriptBenchTest, OpenAndCloseAHundredTimesInRealTime) {
    std::string text;
    for (int cycle = 0; cycle < 100; ++cycle) {
        text += "click 1046\n"
                "wait 30ms\n"
                "expect text 1048 \"Open Device Success!\"\n"
                "phone 2 offhook\n"
                "wait 20ms\n"
                "phone 2 hangup\n"
                "click 1047\n"
                "expect text 1048 \"Close Device Success!\"\n";
    }
    const RunResult run = RunScript(text, false);
    EXPECT_EQ(run.exit, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("200 passed, 0 failed"), std::string::npos) << run.out;
}

} // namespace
