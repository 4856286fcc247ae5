/*
 * Checks the script parser from the outside: a line of text goes in, and the tests compare the
 * command that comes out, or the message that explains the refusal. Two parameterised tables carry
 * the bulk, one of lines that must parse and one of lines that must be refused. Single tests then
 * cover fields the tables leave out, such as the count of written arguments, the source text, the
 * device of a channel number and the deadline of a check. Lines that must parse go through one
 * helper that records a failure by itself, so a test can look straight at the result. The last
 * tests parse whole scripts, where line numbers matter, and query the usage texts.
 */
#include "script/core/ScriptCommand.h"

#include <vardex/vardex.h>

#include <gtest/gtest.h>

#include "CaseNames.h"
#include <algorithm>

namespace {

// Parses a line that must hold a command, giving it line number 1. The checks are EXPECT_ macros
// because ASSERT_ macros need a void function, so after a failure the caller still gets cmd as the
// parser left it. A test that indexes args on such a result can read past the end unless it checks
// the size first.
ScriptCommand Parse(const std::string& line) {
    ScriptCommand cmd;
    bool empty = false;
    std::string error;
    EXPECT_TRUE(ParseScriptLine(line, 1, &cmd, &empty, &error)) << line << ": " << error;
    EXPECT_FALSE(empty) << line;
    return cmd;
}

// One line that must parse, with its verb and arguments. The arguments are split over two lists,
// so a case fixes the order within the numbers and within the texts, but not how the two kinds
// interleave.
struct VerbCase {
    const char* line;
    Verb verb;
    std::vector<int64_t> numbers;   // args[i].number for the numeric arguments, in order
    std::vector<std::string> texts; // args[i].text for the text arguments and keywords
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of VerbCase. Without it a failing case would be printed as raw bytes instead of its script line.
void PrintTo(const VerbCase& c, std::ostream* os) {
    *os << c.line;
}

class VerbTest : public testing::TestWithParam<VerbCase> {};

TEST_P(VerbTest, ReadsFormAndArguments) {
    const VerbCase& c = GetParam();
    ScriptCommand cmd = Parse(c.line);
    EXPECT_EQ(cmd.verb, c.verb) << c.line;
    std::vector<int64_t> numbers;
    std::vector<std::string> texts;
    // An argument counts as a text only if its text is not empty, so an empty string and an
    // omitted optional argument both land in numbers as 0. For callerid "123" "" the case
    // therefore expects the numbers 1, 0, 0: the phone, the empty name and the omitted stamp. An
    // argument that has both a text and a number, such as the time of clock, is compared by its
    // text alone.
    for (const auto& a : cmd.args) {
        if (a.text.empty()) {
            numbers.push_back(a.number);
        } else {
            texts.push_back(a.text);
        }
    }
    EXPECT_EQ(numbers, c.numbers) << c.line;
    EXPECT_EQ(texts, c.texts) << c.line;
}

// Near pairs show where forms part: file cancel is a keyword with its own verb, while file
// "cancel" is a path. Units and offsets are resolved by the parser, so wait 1.5s gives 1500 and
// LINE:5 gives the event word for index 4. A trailing deadline adds no argument: expect slider
// 1031 50 within 1s still gives 1031, 50, 0, 0. A quoted "within" stays a text, even with a real
// deadline after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, VerbTest,
    testing::Values(
        VerbCase{"click 1046", Verb::Click, {1046}, {}},
        VerbCase{"click-row 0", Verb::ClickRow, {0}, {}},
        VerbCase{"select-row 240", Verb::SelectRow, {240}, {}},
        VerbCase{"type 1029 \"5551234\"", Verb::Type, {1029}, {"5551234"}},
        VerbCase{"type 1029 bare", Verb::Type, {1029}, {"bare"}},
        VerbCase{"choose 1049 30", Verb::Choose, {1049, 30}, {}},
        VerbCase{"slide 1031 -5", Verb::Slide, {1031, -5}, {}},
        VerbCase{"key Esc", Verb::Key, {}, {"Esc"}},
        VerbCase{"menu about", Verb::MenuAbout, {}, {}}, VerbCase{"close", Verb::Close, {}, {}},
        VerbCase{"file cancel", Verb::FileCancel, {}, {}},
        VerbCase{"file \"cancel\"", Verb::File, {}, {"cancel"}},
        VerbCase{"wait 1.5s", Verb::Wait, {1500}, {}},
        VerbCase{"clock \"1970-01-01 00:01:40\"", Verb::Clock, {}, {"1970-01-01 00:01:40"}},
        VerbCase{"expect text 1048 \"No Selected Channel!\"",
                 Verb::ExpectText,
                 {1048},
                 {"No Selected Channel!"}},
        VerbCase{"expect disabled 1047", Verb::ExpectState, {1047}, {"disabled"}},
        VerbCase{"expect choice 1049 -1", Verb::ExpectChoice, {1049, -1}, {}},
        VerbCase{"expect slider 1031 50 0 100", Verb::ExpectSlider, {1031, 50, 0, 100}, {}},
        VerbCase{"expect slider 1031 50", Verb::ExpectSlider, {1031, 50, 0, 0}, {}},
        VerbCase{"expect cell 3 2 \"Hangup\"", Verb::ExpectCell, {3, 2}, {"Hangup"}},
        VerbCase{"expect cell 3 \"Line Status\" \"Hangup\"",
                 Verb::ExpectCell,
                 {3},
                 {"Line Status", "Hangup"}},
        VerbCase{"expect profile Country \"30\"", Verb::ExpectProfile, {}, {"Country", "30"}},
        VerbCase{"expect closed", Verb::ExpectClosed, {}, {}},
        VerbCase{"expect sent 1 CMD_START_RING", Verb::ExpectSent, {1, CMD_START_RING, 0}, {}},
        VerbCase{"expect sent 2 0x11 \"E8 03\"", Verb::ExpectSent, {2, 0x11}, {"E8 03"}},
        VerbCase{"expect sent-count 5 2 1", Verb::ExpectSentCount, {5, 2, 1}, {}},
        VerbCase{"test \"Port 1\"", Verb::Test, {}, {"Port 1"}},
        VerbCase{"for N in fxs", Verb::For, {}, {"N", "fxs"}},
        VerbCase{"for port_2 in all", Verb::For, {}, {"port_2", "all"}},
        VerbCase{"end", Verb::End, {}, {}}, VerbCase{"click \"Open\"", Verb::Click, {}, {"Open"}},
        VerbCase{"expect checked \"Echo Cancellation\"",
                 Verb::ExpectState,
                 {},
                 {"checked", "Echo Cancellation"}},
        VerbCase{"expect phone 2 ringing within 2s", Verb::ExpectPhoneState, {2}, {"ringing"}},
        VerbCase{"expect slider 1031 50 within 1s", Verb::ExpectSlider, {1031, 50, 0, 0}, {}},
        VerbCase{"expect text 1048 \"within\" within 20ms", Verb::ExpectText, {1048}, {"within"}},
        VerbCase{"set COUNTRY \"ITALY\"", Verb::Set, {}, {"COUNTRY", "ITALY"}},
        VerbCase{"echo \"hello\"", Verb::Echo, {}, {"hello"}},
        VerbCase{"include \"lib/a.pbx\"", Verb::Include, {}, {"lib/a.pbx"}},
        VerbCase{"expect phone 1 ringing", Verb::ExpectPhoneState, {1}, {"ringing"}},
        VerbCase{
            "expect phone 1 callerid \"123\" \"\"", Verb::ExpectPhoneCallerId, {1, 0, 0}, {"123"}},
        VerbCase{"expect phone 1 callerid \"123\" \"\" \"12181115\"",
                 Verb::ExpectPhoneCallerId,
                 {1, 0},
                 {"123", "12181115"}},
        VerbCase{"expect line 5 seized", Verb::ExpectLineState, {5}, {"seized"}},
        VerbCase{
            "expect file \"rec.wav\" digits \"1#\"", Verb::ExpectFileDigits, {}, {"rec.wav", "1#"}},
        VerbCase{"expect audio 1 Play", Verb::ExpectAudio, {1}, {"Play"}},
        VerbCase{"card open-status 0xFFFFFFFF", Verb::CardOpenStatus, {0xFFFFFFFFLL}, {}},
        VerbCase{"card event LINE:5 2", Verb::CardEvent, {MakeEventWord(LINE, 4), 2}, {}},
        VerbCase{"card event DEV_VERSION payload \"01 AB\"",
                 Verb::CardEventPayload,
                 {MakeEventWord(DEV_VERSION, 0)},
                 {"01 AB"}},
        VerbCase{"card event 0x00010003 1", Verb::CardEvent, {0x00010003, 1}, {}},
        VerbCase{"phone 1 offhook", Verb::PhoneHook, {1}, {"offhook"}},
        VerbCase{"phone 1 dial \"*3#\"", Verb::PhoneDial, {1}, {"*3#"}},
        VerbCase{"line 5 ring \"5551234\" \"Bench\"", Verb::LineRing, {5}, {"5551234", "Bench"}},
        VerbCase{"line 5 stop", Verb::LineStop, {5}, {}},
        VerbCase{"line 5 unready", Verb::LineReadiness, {5}, {"unready"}},
        VerbCase{"expect phone 1 level -35 -5", Verb::ExpectPhoneLevel, {1, -35, -5}, {}},
        VerbCase{"expect phone 1 tone ringback", Verb::ExpectPhoneTone, {1}, {"ringback"}},
        VerbCase{"expect phone 1 tone none", Verb::ExpectPhoneTone, {1}, {"none"}},
        VerbCase{"expect line 5 heard \"123#\"", Verb::ExpectLineHeard, {5}, {"123#"}},
        VerbCase{"expect line 5 level -100 -100", Verb::ExpectLineLevel, {5, -100, -100}, {}},
        VerbCase{"expect capture 2 level -30 0", Verb::ExpectCaptureLevel, {2, -30, 0}, {}},
        VerbCase{"phone 1 echo 12 8", Verb::PhoneEcho, {1, 12, 8}, {}},
        VerbCase{"line 5 echo 100 500", Verb::LineEcho, {5, 100, 500}, {}},
        VerbCase{"line 5 echo 0 0", Verb::LineEcho, {5, 0, 0}, {}},
        VerbCase{"bench-window open", Verb::BenchWindowOpen, {}, {}},
        VerbCase{"bench-window click 2 hangup", Verb::BenchWindowClick, {2}, {"hangup"}},
        VerbCase{"bench-window keypad 1 \"*2#\"", Verb::BenchWindowKeypad, {1}, {"*2#"}},
        VerbCase{"bench-window type 5 name \"Far End\"",
                 Verb::BenchWindowType,
                 {5},
                 {"name", "Far End"}},
        VerbCase{"bench-window signals 5", Verb::BenchWindowSignals, {5}, {}},
        VerbCase{"expect bench-window rows 240", Verb::ExpectBenchRows, {240}, {}},
        VerbCase{"expect bench-window cell 1 State \"Off hook\"",
                 Verb::ExpectBenchCell,
                 {1},
                 {"State", "Off hook"}},
        VerbCase{"expect bench-window meter 2 receives -30 0",
                 Verb::ExpectBenchMeter,
                 {2, -30, 0},
                 {"receives"}}),
    probix::test::IndexedPrintedName());

// An omitted optional argument still has an entry in args, so the size of args can't tell whether
// it was written. The count in given can: expect slider 1031 50 gives 2, and with the range 0 100
// it gives 4.
TEST(VerbTest, OptionalArgumentsAreCounted) {
    EXPECT_EQ(Parse("expect slider 1031 50").given, 2u);
    EXPECT_EQ(Parse("expect slider 1031 50 0 100").given, 4u);
    // A payload written as "" is a payload of no bytes, which must stay distinct from leaving the
    // payload out. Both have empty bytes; given is 3 for the first and 2 for the second.
    ScriptCommand sent = Parse("expect sent 1 0x13 \"\"");
    EXPECT_EQ(sent.given, 3u);
    EXPECT_TRUE(sent.args[2].bytes.empty());
    EXPECT_EQ(Parse("expect sent 1 0x13").given, 2u);
}

// The source is the line cut at its comment and trimmed at both ends, a trailing carriage return
// included. Inner blanks and escapes stay as typed, so the two blanks after expect remain and \t
// is still a backslash and a letter. A # inside quotes is text, but outside them it starts a
// comment even without a blank before it, so 8# reads as 8.
TEST(VerbTest, KeepsTheLineAsWrittenWithoutItsComment) {
    const std::pair<const char*, const char*> lines[] = {
        {"expect line 5 seized", "expect line 5 seized"},
        {"  expect  text 1048 \"a # b\"  # the label", "expect  text 1048 \"a # b\""},
        {"\texpect log \"x\\ty\"\r", "expect log \"x\\ty\""},
        {"expect rows 8# no blank", "expect rows 8"},
    };
    for (const auto& [line, source] : lines) {
        EXPECT_EQ(Parse(line).source, source) << line;
    }
}

// In each of these lines the channel number is the first argument, and it alone carries a device.
// The other numbers, such as an echo's loss and delay or the bounds of a level, must carry None,
// or they could be mistaken for channels.
TEST(VerbTest, ChannelNumbersNameTheDeviceOfTheirVerb) {
    const std::pair<const char*, BenchDevice> lines[] = {
        {"phone 3 offhook", BenchDevice::Telephone},
        {"phone 3 dial \"1\"", BenchDevice::Telephone},
        {"expect phone 3 hears \"1\"", BenchDevice::Telephone},
        {"line 3 stop", BenchDevice::Line},
        {"expect line 3 seized", BenchDevice::Line},
        {"expect audio 3 Play", BenchDevice::Audio},
        {"expect sent 3 CMD_START_RING", BenchDevice::Channel},
        {"expect sent-count 3 1 0", BenchDevice::Channel},
        {"phone 3 echo 12 8", BenchDevice::Telephone},
        {"expect phone 3 level -30 0", BenchDevice::Telephone},
        {"expect phone 3 tone busy", BenchDevice::Telephone},
        {"line 3 echo 12 24", BenchDevice::Line},
        {"expect line 3 heard \"1\"", BenchDevice::Line},
        {"expect line 3 level -30 0", BenchDevice::Line},
        {"expect capture 3 level -30 0", BenchDevice::Audio},
    };
    for (const auto& [line, device] : lines) {
        const ScriptCommand cmd = Parse(line);
        // This has to be an ASSERT_, since args[0] of an empty vector is undefined behaviour. It
        // leaves the whole test, so the lines after a failing one are not tried.
        ASSERT_FALSE(cmd.args.empty()) << line;
        EXPECT_EQ(cmd.args[0].device, device) << line;
        for (size_t i = 1; i < cmd.args.size(); ++i) {
            EXPECT_EQ(cmd.args[i].device, BenchDevice::None) << line << ", argument " << i;
        }
    }
    // The first argument of click is a number as well, but a control id names no channel, so it
    // must not get a device.
    EXPECT_EQ(Parse("click 1046").args[0].device, BenchDevice::None);
}

// Loss, offset and noise level are read into real, while twist is a whole number and goes into
// number. Comparing with == is sound here because 2.5, -7.25 and -45 have exact binary forms.
TEST(VerbTest, LineSettingsReadDecimals) {
    EXPECT_EQ(Parse("phone 1 loss 2.5").args[1].real, 2.5);
    EXPECT_EQ(Parse("line 5 offset -7.25").args[1].real, -7.25);
    // The number of the line comes first, then the kind of noise as a text, then the level, so the
    // level is at index 2, not 1 as for loss and offset.
    const ScriptCommand noise = Parse("line 5 noise hum60 -45");
    EXPECT_EQ(noise.verb, Verb::PortNoise);
    EXPECT_EQ(noise.args[1].text, "hum60");
    EXPECT_EQ(noise.args[2].real, -45.0);
    // The word off belongs to the form and is not kept as an argument, so only the phone number
    // remains.
    EXPECT_EQ(Parse("phone 2 noise off").args.size(), 1u);
    EXPECT_EQ(Parse("phone 2 twist -6").args[1].number, -6);
    EXPECT_EQ(Parse("line 6 fault wrong-cadence").args[1].text, "wrong-cadence");
}

// Hexadecimal bytes are written in pairs of digits, so "01 AB" gives 0x01 and 0xAB. A clock time
// is turned into seconds since the start of 1970 with no shift for a time zone: one minute and 40
// seconds past midnight is 60 + 40 = 100.
TEST(VerbTest, HexAndTimeArgumentsCarryTheirValues) {
    EXPECT_EQ(Parse("card version \"01 AB\"").args[0].bytes, (std::vector<uint8_t>{0x01, 0xAB}));
    EXPECT_EQ(Parse("clock \"1970-01-01 00:01:40\"").args[0].number, 100);
}

// The kinds are separate questions, and a command may answer yes to several or to none. expect
// phone 1 idle is a check, while expect rows 8 is a check that does not need the bench. Having a
// control or a file in its form does not make a verb act on the window: file cancel does not, key
// Enter does.
TEST(VerbTest, KindsOfCommand) {
    EXPECT_TRUE(Parse("expect rows 8").IsCheck());
    EXPECT_TRUE(Parse("expect phone 1 idle").IsCheck());
    EXPECT_FALSE(Parse("wait 20ms").IsCheck());
    EXPECT_TRUE(Parse("phone 1 offhook").UsesBench());
    EXPECT_TRUE(Parse("expect sent 1 1").UsesBench());
    EXPECT_FALSE(Parse("expect rows 8").UsesBench());
    EXPECT_TRUE(Parse("key Enter").ActsOnWindow());
    EXPECT_TRUE(Parse("click 1").ActsOnWindow());
    EXPECT_FALSE(Parse("file cancel").ActsOnWindow());
    EXPECT_FALSE(Parse("dump").ActsOnWindow());
    // The bench window's verbs need the bench, and its checks are checks.
    EXPECT_TRUE(Parse("bench-window open").UsesBench());
    EXPECT_TRUE(Parse("bench-window open").UsesBenchWindow());
    EXPECT_FALSE(Parse("bench-window open").IsCheck());
    EXPECT_FALSE(Parse("bench-window click 1 lift").ActsOnWindow());
    EXPECT_TRUE(Parse("expect bench-window rows 8").IsCheck());
    EXPECT_TRUE(Parse("expect bench-window meter 1 sends 0 0").UsesBenchWindow());
    EXPECT_FALSE(Parse("expect phone 1 idle").UsesBenchWindow());
    // The number here carries the general Channel device, as in expect sent, and not Telephone as
    // in phone 3 offhook.
    EXPECT_EQ(Parse("bench-window click 3 lift").args[0].device, BenchDevice::Channel);
}

// One line that must be refused. Matching a part of the message lets a case pin the rule that was
// broken without repeating the whole text.
struct ErrorCase {
    const char* line;
    const char* error; // a part of the message
};

// The same hook as for VerbCase: a failing case is shown by its script line.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.line;
}

class VerbErrorTest : public testing::TestWithParam<ErrorCase> {};

// The parser must both return false and give a reason that contains the expected part. What it
// leaves in cmd and empty after a refusal is not checked, so nothing here fixes it.
TEST_P(VerbErrorTest, RefusesWithTheReason) {
    ScriptCommand cmd;
    bool empty = false;
    std::string error;
    EXPECT_FALSE(ParseScriptLine(GetParam().line, 1, &cmd, &empty, &error)) << GetParam().line;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Many cases sit just past a limit: channels 0 and 241 around 1 to 240, column 8 after 7, a loss
// of 61 after 60 and a delay of 501 after 500. Others break a finer rule: 1.0005s is 1000.5 ms and
// so not whole, LINE:0 fails because lines count from 1, and 5-3 runs backwards. A deadline
// belongs to checks only, so in click 1046 within 2s the extra words are too many arguments.
INSTANTIATE_TEST_SUITE_P(
    Lines, VerbErrorTest,
    testing::Values(
        ErrorCase{"clik 1046", "unknown verb \"clik\""},
        ErrorCase{"\"click\" 1046", "unknown verb"},
        ErrorCase{"expect colour 1046", "unknown check \"colour\""},
        ErrorCase{"click", "missing arguments; usage: click ID"},
        ErrorCase{"click 1046 1047", "too many arguments"},
        ErrorCase{"click open", "a control id is a number"},
        ErrorCase{"click \"\"", "never by \"\""},
        ErrorCase{"click 70000", "a control id is a number from 0 to 65535"},
        ErrorCase{"type 1029", "usage: type ID \"TEXT\""},
        ErrorCase{"click-row -1", "a row is a channel number"},
        ErrorCase{"key Return", "usage: key Enter|Esc|Tab"},
        ErrorCase{"wait 20", "a duration needs its unit"},
        ErrorCase{"wait 1.0005s", "not a whole number of milliseconds"},
        ErrorCase{"clock \"2026-02-30 00:00:00\"", "no such time"},
        ErrorCase{"expect cell 0 1 \"FXS\"", "a channel is a number from 1 to 240"},
        ErrorCase{"expect cell 241 1 \"FXS\"", "a channel is a number from 1 to 240"},
        ErrorCase{"expect cell 1 8 \"FXS\"", "a column is 0 to 7"},
        ErrorCase{"expect slider 1031 50 0", "missing arguments"},
        ErrorCase{"expect rows -1", "a count is a number of 0 or more"},
        ErrorCase{"expect phone 1 talking", "usage: expect phone N idle|ringing|offhook"},
        ErrorCase{"expect phone 1 callerid \"1\"",
                  "usage: expect phone N callerid \"NUMBER\" \"NAME\" [\"STAMP\"]"},
        ErrorCase{"expect sent 1 CMD_RING", "a command code is"},
        ErrorCase{"expect sent 1 256", "a command code is"},
        ErrorCase{"card event LINE:0 1", "an event word is"},
        ErrorCase{"card event BOGUS 1", "an event word is"},
        ErrorCase{"card event LINE:1 payload \"0\"", "not hexadecimal bytes"},
        ErrorCase{"card version \"1\"", "not hexadecimal bytes"},
        ErrorCase{"phone 1 loss 61", "a line's loss is a number of dB from 0 to 60"},
        ErrorCase{"line 5 loss 1e3", "a line's loss is a number of dB"},
        ErrorCase{"line 5 loss 2.", "a line's loss is a number of dB"},
        ErrorCase{"phone 1 noise white 3", "a noise level is a number of dBm0 from -90 to 0"},
        ErrorCase{"phone 1 noise pink -40", "usage: phone N noise white|hum50|hum60 LEVEL"},
        ErrorCase{"line 5 offset 100.5", "a frequency offset is a number of Hz"},
        ErrorCase{"phone 1 twist 2.5", "a twist is a whole number of dB from -20 to 20"},
        ErrorCase{"line 5 twist 3", "bad arguments"},
        ErrorCase{"line 5 fault no-ring", "usage: line N fault no-dial-tone|wrong-cadence"},
        ErrorCase{"card open-status -1", "a status is an unsigned 32-bit number"},
        ErrorCase{"card reboot", "usage: card channels"},
        ErrorCase{"phone 1 pickup", "usage: phone N offhook|hangup|flash"},
        ErrorCase{"phone offhook", "usage: phone N"},
        ErrorCase{"line 5 ring \"1\"", "usage: line N ring \"NUMBER\" \"NAME\""},
        ErrorCase{"phone 1 echo -1 8", "an echo's loss is a number of dB of 0 or more"},
        ErrorCase{"phone 1 echo 12 501", "an echo's delay is a number of ms from 0 to 500"},
        ErrorCase{"line 5 echo 12", "usage: line N echo LOSS DELAY"},
        ErrorCase{"expect phone 1 tone beep",
                  "usage: expect phone N tone dial|busy|ringback|congestion|none"},
        ErrorCase{"expect capture 1 level -10", "missing arguments"},
        ErrorCase{"expect line 5 heard", "usage: expect line N heard \"DIGITS\""},
        ErrorCase{"for N in fxs_", "a loop runs over fxs, fxo, all or channels FIRST-LAST"},
        ErrorCase{"for N in 5-3", "FIRST up to LAST"}, ErrorCase{"for N in 0-3", "(1 to 240"},
        ErrorCase{"for N in 1-241", "(1 to 240"}, ErrorCase{"for N in \"fxs\"", "a loop runs over"},
        ErrorCase{"for 1N in fxs", "a variable's name is a letter or _"},
        ErrorCase{"set \"X\" 1", "a variable's name is"},
        ErrorCase{"end now", "too many arguments; usage: end"},
        ErrorCase{"expect phone 1 idle within 2", "a duration needs its unit"},
        ErrorCase{"expect phone 1 idle within \"2s\"", "a duration is never quoted"},
        ErrorCase{"expect phone 1 idle within", "usage: expect phone N idle|ringing|offhook"},
        ErrorCase{"click 1046 within 2s", "too many arguments; usage: click ID"},
        ErrorCase{
            "bench-window click 1 pickup",
            "usage: bench-window click N lift|hangup|flash|say|ring|stop|unready|ready|listen"},
        ErrorCase{"bench-window click 241 lift", "a channel is a number from 1 to 240"},
        ErrorCase{"bench-window type 5 caller \"x\"", "usage: bench-window type N number|name"},
        ErrorCase{"expect bench-window meter 1 sends -30", "missing arguments"},
        ErrorCase{"type 1029 \"abc", "unterminated string"}),
    probix::test::IndexedPrintedName());

TEST(ScriptTest, SkipsBlankLinesAndNamesTheFirstBadLine) {
    std::vector<ScriptCommand> commands;
    ScriptError error;
    ASSERT_TRUE(ParseScript("# start\n\nclick 1046\r\n  wait 100ms # settle\n", &commands, &error));
    // Must stop the test on a mismatch, since the lines below index both commands.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[1].args[0].number, 100);

    EXPECT_FALSE(ParseScript("click 1046\n# fine\nclik 1\nbogus\n", &commands, &error));
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.message.find("clik"), std::string::npos);
}

// The deadline is kept in milliseconds, and -1 stands for none. Since 0ms is a deadline that was
// written, code that asks whether there is one has to test for a negative value and not for 0.
TEST(ScriptTest, AnyCheckMayWaitWithin) {
    EXPECT_EQ(Parse("expect phone 2 ringing within 1.5s").within, 1500);
    EXPECT_EQ(Parse("expect closed within 0ms").within, 0);
    EXPECT_EQ(Parse("expect phone 2 ringing").within, -1);
    EXPECT_EQ(Parse("expect text 1048 within").within, -1); // "within" is the text
}

// An unknown verb gives an empty list rather than an error. The figure for expect counts its
// forms, so adding or removing a form of check means changing it here. The first entry of the full
// list is fixed too, so the order of the forms matters.
TEST(ScriptTest, UsageListsEveryFormOfAVerb) {
    EXPECT_EQ(VerbUsage("file"), (std::vector<std::string>{"file cancel", "file \"PATH\""}));
    EXPECT_EQ(VerbUsage("expect").size(), 30u);
    EXPECT_TRUE(VerbUsage("clik").empty());
    const std::vector<std::string> all = AllUsages();
    EXPECT_EQ(all.front(), "click ID");
    EXPECT_NE(std::find(all.begin(), all.end(), "line N stop"), all.end());
}

} // namespace
