#include "card/core/LogFormat.h"

#include <vardex/vardex.h>

#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include <cstring>
#include <vector>

namespace {

uintptr_t Address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

struct ValueCase {
    uint32_t eventWord;
    uintptr_t argument;
    const char* message;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.message;
}

class ValueMessages : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueMessages, Format) {
    const ValueCase& c = GetParam();
    // Wrapping the expected text in an optional makes a missing message a plain mismatch, with no
    // empty optional to dereference.
    EXPECT_EQ(LogMessage(c.eventWord, c.argument), std::optional<std::string>(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, ValueMessages,
    ::testing::Values(ValueCase{MakeEventWord(LINE, 0), 0, "MSG: CH1 LINE_UNREADY"},
                      ValueCase{MakeEventWord(LINE, 5), 1, "MSG: CH6 LINE_HANGUP"},
                      ValueCase{MakeEventWord(LINE, 1), 2, "MSG: CH2 LINE_OFFHOOK"},
                      ValueCase{MakeEventWord(LINE, 2), 3, "MSG: CH3 LINE_RINGING"},
                      ValueCase{MakeEventWord(LINE, 3), 4, "MSG: CH4 LINE : UNKNOW"},
                      ValueCase{MakeEventWord(LINE, 3), 255, "MSG: CH4 LINE : UNKNOW"},
                      ValueCase{MakeEventWord(LINE, 0), 0x0101, "MSG: CH1 LINE_HANGUP"},
                      ValueCase{MakeEventWord(TONE, 0), 0, "MSG: CH1 TONE_NULL"},
                      ValueCase{MakeEventWord(TONE, 0), 1, "MSG: CH1 TONE_DIAL"},
                      ValueCase{MakeEventWord(TONE, 0), 2, "MSG: CH1 TONE_BUSY"},
                      ValueCase{MakeEventWord(TONE, 0), 3, "MSG: CH1 TONE_RINGBACK"},
                      ValueCase{MakeEventWord(TONE, 0), 4, "MSG: CH1 TONE_CONGESTION"},
                      ValueCase{MakeEventWord(TONE, 0), 5, "MSG: CH1 TONE : UNKNOW"},
                      ValueCase{MakeEventWord(TONE, 0), 200, "MSG: CH1 TONE : UNKNOW"},
                      ValueCase{MakeEventWord(FXS_HANGUP, 9), 0xDEAD, "MSG: CH10 FXS_HANGUP"},
                      ValueCase{MakeEventWord(FXS_OFFHOOK, 239), 0, "MSG: CH240 FXS_OFFHOOK"},
                      ValueCase{MakeEventWord(FXS_HOOKFLASH, 0), 0, "MSG: CH1 FXS_HOOKFLASH"},
                      ValueCase{MakeEventWord(RCVDTMF, 0), '*', "MSG: CH1 RCVDTMF : *"},
                      ValueCase{0x0000FF0A, '7', "MSG: CH1 RCVDTMF : 7"},
                      ValueCase{MakeEventWord(SNDDTMF, 1), 0x123, "MSG: CH2 SNDDTMF : #"},
                      // A zero character ends the message where "%c" would have put it.
                      ValueCase{MakeEventWord(RCVDTMF, 0), 0x100, "MSG: CH1 RCVDTMF : "},
                      ValueCase{MakeEventWord(WARNING, 0), 0xC8, "MSG: CH1 WARNING : 200"},
                      ValueCase{MakeEventWord(WARNING, 0), 0, "MSG: CH1 WARNING : 0"},
                      ValueCase{MakeEventWord(ERROR, 2), 0xFF, "MSG: CH3 ERROR : 255"},
                      // Channels past the table are still logged by their number.
                      ValueCase{MakeEventWord(LINE, 240), 1, "MSG: CH241 LINE_HANGUP"},
                      ValueCase{MakeEventWord(ERROR, 0xFFFF), 1, "MSG: CH65536 ERROR : 1"}),
    probix::test::IndexedPrintedName());

TEST(LogMessages, TypesWithoutAMessage) {
    for (int type : {static_cast<int>(DEV_AUDIO), 8, static_cast<int>(PCM_IN),
                     static_cast<int>(PCM_OUT), 16, 100, 255}) {
        // No value at all is expected here, which differs from an optional holding an empty
        // string.
        EXPECT_EQ(LogMessage(MakeEventWord(static_cast<uint8_t>(type), 0), 0), std::nullopt)
            << "type " << type;
    }
}

struct PayloadCase {
    uint8_t type;
    std::vector<uint8_t> payload;
    const char* message;
};

void PrintTo(const PayloadCase& c, std::ostream* os) {
    *os << c.message;
}

class PayloadMessages : public ::testing::TestWithParam<PayloadCase> {};

TEST_P(PayloadMessages, Format) {
    const PayloadCase& c = GetParam();
    std::vector<uint8_t> bytes = c.payload;
    // LogMessage gets an address and no length, so text in the buffer must end in a zero of its
    // own. Padding to 138 gives even a full 137-byte caller record one zero more, and an empty
    // payload becomes all zeros, which reads as version 00 or an empty list.
    bytes.resize(std::max<size_t>(bytes.size(), 138), 0);
    // Channel 7 shows as CH8 in the caller ID messages; the version and channel list messages name
    // no channel.
    EXPECT_EQ(LogMessage(MakeEventWord(c.type, 7), Address(bytes.data())),
              std::optional<std::string>(c.message));
}

std::vector<uint8_t> CallerId(const std::string& number, const std::string& name,
                              const std::string& time) {
    // Number starts at 0, name at 64 and time at 128; 137 leaves the time eight characters and a
    // zero. Nothing checks the lengths: a number or name of 64 characters loses its closing zero,
    // and a longer one runs into the next field.
    std::vector<uint8_t> r(137, 0);
    std::memcpy(r.data(), number.data(), number.size());
    std::memcpy(r.data() + 64, name.data(), name.size());
    std::memcpy(r.data() + 128, time.data(), time.size());
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, PayloadMessages,
    ::testing::Values(
        // Only the first version byte is shown; an empty string shows its zero.
        PayloadCase{DEV_VERSION, {0x01, 0xAB}, "MSG: DEV_VERSION : 01"},
        PayloadCase{DEV_VERSION, {0xAB, 0x01}, "MSG: DEV_VERSION : AB"},
        PayloadCase{DEV_VERSION, {}, "MSG: DEV_VERSION : 00"},
        // The raw list, InitCode control bytes and all.
        PayloadCase{DEV_CHANNEL, {'S', 0x09, 'O', 0x0A, 'X'}, "MSG: DEV_CHANNEL : S\tO\nX"},
        PayloadCase{DEV_CHANNEL, {}, "MSG: DEV_CHANNEL : "},
        PayloadCase{FXO_CALLERID, CallerId("5551234", "ALICE", "12181107"),
                    "MSG: CH8 FXO_CALLERID : 5551234/ALICE|12181107"},
        PayloadCase{FXO_CALLERID, CallerId("5551234", "", "12181107"),
                    "MSG: CH8 FXO_CALLERID : 5551234/|12181107"},
        PayloadCase{FXO_CALLERID, CallerId("", "", ""), "MSG: CH8 FXO_CALLERID : /|"}),
    probix::test::PrintedName());

struct PrefixCase {
    int hour, minute, second;
    const char* prefix;
};

void PrintTo(const PrefixCase& c, std::ostream* os) {
    *os << c.prefix;
}

class LogPrefixes : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(LogPrefixes, MinuteAndSecondOnly) {
    const PrefixCase& c = GetParam();
    LocalTime t;
    t.year = 2026;
    t.hour = c.hour;
    t.minute = c.minute;
    t.second = c.second;
    // Year, hour and milliseconds are set so that a prefix using them would fail; at 23:59:59.999
    // it must stay 59:59, not round up.
    t.millisecond = 999;
    EXPECT_EQ(LogPrefix(t), c.prefix);
}

INSTANTIATE_TEST_SUITE_P(Times, LogPrefixes,
                         ::testing::Values(PrefixCase{14, 7, 3, "07:03-"},
                                           PrefixCase{9, 0, 5, "00:05-"},
                                           PrefixCase{23, 59, 59, "59:59-"},
                                           PrefixCase{0, 0, 0, "00:00-"}),
                         probix::test::PrintedName());

TEST(LogLines, PrefixMessageAndOneLineFeed) {
    LocalTime t;
    t.hour = 14;
    t.minute = 7;
    t.second = 3;
    // The message comes in without a line feed and LogLine adds one, so a message that ends in its
    // own feed is followed by a blank line.
    EXPECT_EQ(LogLine(t, "MSG: CH1 LINE_HANGUP"), "07:03-MSG: CH1 LINE_HANGUP\n");
}

} // namespace
