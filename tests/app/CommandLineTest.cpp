#include "app/core/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    AppOptions expected;
};

AppOptions With(void (*fill)(AppOptions&)) {
    AppOptions o;
    fill(o);
    return o;
}

bool Same(const AppOptions& a, const AppOptions& b) {
    return a.profilePath == b.profilePath && a.scriptPath == b.scriptPath &&
           a.screenshotPath == b.screenshotPath && a.eventLogPath == b.eventLogPath &&
           a.simConfig == b.simConfig && a.virtualTime == b.virtualTime &&
           a.offscreen == b.offscreen;
}

class CommandLineGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CommandLineGood, FillsTheOptions) {
    AppOptions options;
    std::string error;
    ASSERT_EQ(ParseCommandLine(GetParam().args, &options, &error), CommandLineResult::Run) << error;
    EXPECT_TRUE(Same(options, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineGood,
    ::testing::Values(GoodCase{"none", {}, AppOptions{}},
                      GoodCase{"script", {"--script", "a.txt"}, With([](AppOptions& o) {
                                   o.scriptPath = "a.txt";
                               })},
                      GoodCase{"equalsForm", {"--profile=/p.ini"}, With([](AppOptions& o) {
                                   o.profilePath = "/p.ini";
                               })},
                      GoodCase{"all",
                               {"--script", "s", "--virtual-time", "--screenshot", "x.png",
                                "--profile", "p", "--event-log", "e.log", "--sim", "fxs=4"},
                               With([](AppOptions& o) {
                                   o.scriptPath = "s";
                                   o.virtualTime = true;
                                   o.screenshotPath = "x.png";
                                   o.profilePath = "p";
                                   o.eventLogPath = "e.log";
                                   o.simConfig = "fxs=4";
                               })},
                      GoodCase{"lastWins", {"--sim", "a", "--sim", "b"}, With([](AppOptions& o) {
                                   o.simConfig = "b";
                               })}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

class CommandLineBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineBad, IsAnError) {
    AppOptions options;
    std::string error;
    EXPECT_EQ(ParseCommandLine(GetParam().args, &options, &error), CommandLineResult::Error);
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineBad,
    ::testing::Values(
        BadCase{"unknown", {"--fast"}, "unknown option: --fast"},
        BadCase{"positional", {"file.txt"}, "unknown option: file.txt"},
        BadCase{"missingValue", {"--script"}, "--script needs a value"},
        BadCase{"emptyEquals", {"--sim="}, "--sim needs a value"},
        BadCase{"flagWithValue", {"--virtual-time=1"}, "unknown option: --virtual-time=1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineHelp, StopsParsing) {
    AppOptions options;
    std::string error;
    EXPECT_EQ(ParseCommandLine({"--help", "--bogus"}, &options, &error), CommandLineResult::Help);
    EXPECT_NE(UsageText("probix").find("--profile FILE"), std::string::npos);
}

struct DisplayCase {
    const char* name;
    const char* display;
    const char* wayland;
    const char* platform;
    bool offscreen;
};

class OffscreenPlatform : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(OffscreenPlatform, OnlyWithoutAnyDisplayOrChosenPlatform) {
    const DisplayCase& c = GetParam();
    EXPECT_EQ(NeedsOffscreenPlatform(c.display, c.wayland, c.platform), c.offscreen);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffscreenPlatform,
                         ::testing::Values(DisplayCase{"unset", nullptr, nullptr, nullptr, true},
                                           DisplayCase{"empty", "", "", "", true},
                                           DisplayCase{"x11", ":0", nullptr, nullptr, false},
                                           DisplayCase{"wayland", nullptr, "wayland-0", nullptr,
                                                       false},
                                           DisplayCase{"chosen", nullptr, nullptr, "xcb", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
