/*
 * Checks the parsers and formatters for script values, and the helpers that pick lines out of a
 * log text. Parsers are tried on accepted forms and then on near misses, which must fail rather
 * than be read in part. Durations run from a parameter table; the other tests hold their inputs in
 * place and often pass one output variable to several calls, so what an earlier call left there
 * must be replaced.
 */
#include "script/core/ScriptValues.h"
#include "script/core/LogLines.h"

#include "CaseNames.h"
#include <gtest/gtest.h>

namespace {

struct DurationCase {
    const char* text;
    int64_t ms; // -1: refused
};

// Shows a row by its text when it fails; it must share the namespace of DurationCase for gtest to
// find it.
void PrintTo(const DurationCase& c, std::ostream* os) {
    *os << c.text;
}

class DurationTest : public testing::TestWithParam<DurationCase> {};

TEST_P(DurationTest, ReadsWholeMilliseconds) {
    int64_t ms = -1;
    std::string error;
    bool ok = ParseDuration(GetParam().text, &ms, &error);
    // A negative expectation selects the refusal branch, which also demands an error text. This
    // works because no accepted duration is negative: "-5ms" is itself a refused row.
    if (GetParam().ms < 0) {
        EXPECT_FALSE(ok) << "read as " << ms;
        EXPECT_FALSE(error.empty());
    } else {
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(ms, GetParam().ms);
    }
}

// The value must come to whole milliseconds: 1.0010s is 1001 ms because its last zero adds
// nothing, while 1.0005s would need half a millisecond and is refused. A point needs digits on
// both sides, the unit is required, and a count too large for int64_t is refused, not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Texts, DurationTest,
    testing::Values(DurationCase{"20ms", 20}, DurationCase{"0ms", 0}, DurationCase{"1s", 1000},
                    DurationCase{"1.5s", 1500}, DurationCase{"0.02s", 20},
                    DurationCase{"2.250s", 2250}, DurationCase{"1.0010s", 1001},
                    DurationCase{"1.0ms", 1}, DurationCase{"90s", 90000}, DurationCase{"1.5ms", -1},
                    DurationCase{"1.0005s", -1}, DurationCase{"20", -1}, DurationCase{"ms", -1},
                    DurationCase{"s", -1}, DurationCase{"-5ms", -1}, DurationCase{".5s", -1},
                    DurationCase{"1.s", -1}, DurationCase{"1x5s", -1}, DurationCase{"5m", -1},
                    DurationCase{"99999999999999999999s", -1}),
    probix::test::PrintedName());

// ParseInteger returns an optional, so an empty result fails these comparisons as well as a wrong
// number does.
TEST(IntegerTest, ReadsDecimalAndHexadecimal) {
    EXPECT_EQ(ParseInteger("1046"), 1046);
    EXPECT_EQ(ParseInteger("-1"), -1);
    EXPECT_EQ(ParseInteger("0x13"), 0x13);
    EXPECT_EQ(ParseInteger("0XfF"), 255);
    EXPECT_EQ(ParseInteger("0"), 0);
    // The whole text must be a number: trailing letters, a bare sign or prefix, a plus sign and
    // inner blanks each give an empty result.
    for (const char* bad : {"", "-", "12a", "0x", "0xg1", "1.5", "+3", "1 2"}) {
        EXPECT_FALSE(ParseInteger(bad).has_value()) << bad;
    }
}

TEST(HexBytesTest, ReadsPairsWithOrWithoutBlanks) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ParseHexBytes("01 AB", &bytes, &error));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x01, 0xAB}));
    // The vector still holds two bytes from the call above; expecting exactly three shows that the
    // parser replaces the content and does not append.
    ASSERT_TRUE(ParseHexBytes("01ab ff", &bytes, &error));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x01, 0xAB, 0xFF}));
    ASSERT_TRUE(ParseHexBytes("", &bytes, &error));
    EXPECT_TRUE(bytes.empty());
    // Blanks may separate pairs but not split one, so "0 1" is refused although it has two digits.
    for (const char* bad : {"1", "01 A", "0G", "01-02", "0 1"}) {
        EXPECT_FALSE(ParseHexBytes(bad, &bytes, &error)) << bad;
    }
    EXPECT_EQ(FormatHexBytes({0x01, 0xAB, 0x00}), "01 AB 00");
    EXPECT_EQ(FormatHexBytes({}), "");
}

TEST(LocalTimeTest, ReadsExistingTimesOnly) {
    LocalTime t;
    std::string error;
    ASSERT_TRUE(ParseLocalTime("2026-12-18 11:15:07", &t, &error)) << error;
    EXPECT_EQ(t.year, 2026);
    EXPECT_EQ(t.month, 12);
    EXPECT_EQ(t.day, 18);
    EXPECT_EQ(t.hour, 11);
    EXPECT_EQ(t.minute, 15);
    EXPECT_EQ(t.second, 7);
    // 2024 is a leap year; the same day in 2025 is among the refused texts below.
    EXPECT_TRUE(ParseLocalTime("2024-02-29 23:59:59", &t, &error));
    // Fields have a fixed width and a calendar check: a one-digit month, a T between date and
    // time, missing seconds, 31 April and hour 24 all fail, as does a year before 1970.
    for (const char* bad : {"2025-02-29 00:00:00", "2026-13-01 00:00:00", "2026-04-31 00:00:00",
                            "2026-01-01 24:00:00", "2026-01-01 00:60:00", "2026-1-01 00:00:00",
                            "2026-01-01T00:00:00", "2026-01-01 00:00", "1969-12-31 23:59:59"}) {
        EXPECT_FALSE(ParseLocalTime(bad, &t, &error)) << bad;
    }
}

// The fields are counted as if they were UTC, so the result does not depend on the zone of the
// machine. For 2000-01-01 that is 10957 days of 86400 seconds, or 946684800.
TEST(LocalTimeTest, CountsSecondsFromTheEpochWithoutZone) {
    struct Case {
        const char* text;
        int64_t seconds;
    };
    for (const Case& c :
         {Case{"1970-01-01 00:00:00", 0}, Case{"2000-01-01 00:00:00", 946684800},
          Case{"2024-02-29 23:59:59", 1709251199}, Case{"2026-12-18 11:15:00", 1797592500}}) {
        LocalTime t;
        std::string error;
        ASSERT_TRUE(ParseLocalTime(c.text, &t, &error)) << c.text;
        EXPECT_EQ(LocalSeconds(t), c.seconds) << c.text;
    }
}

TEST(VisibleTextTest, EscapesEveryControlByte) {
    EXPECT_EQ(VisibleText("Open Device Success!"), "\"Open Device Success!\"");
    EXPECT_EQ(VisibleText("a\"b\\c"), R"("a\"b\\c")");
    EXPECT_EQ(VisibleText("x\n\t\r"), R"("x\n\t\r")");
    // The length 6 keeps the final NUL, which a plain literal would lose. Bytes without a short
    // escape come out as \x and two uppercase digits.
    EXPECT_EQ(VisibleText(std::string("S\x02O\x03\x7f\0", 6)), R"("S\x02O\x03\x7F\x00")");
    EXPECT_EQ(VisibleText("Dismatch! "), "\"Dismatch! \"");
    // Bytes above 0x7F are escaped too, so the result is plain ASCII.
    EXPECT_EQ(VisibleText("X\x85\xff"), R"("X\x85\xFF")");
}

TEST(LogLinesTest, LastMessageDropsTimePrefixAndFeed) {
    std::string message;
    EXPECT_FALSE(LastLogMessage("", &message));
    const std::string log = "07:03-MSG: CH1 LINE_HANGUP\n00:05-MSG: CH2 FXS_OFFHOOK\n";
    ASSERT_TRUE(LastLogMessage(log, &message));
    EXPECT_EQ(message, "MSG: CH2 FXS_OFFHOOK");
    // A DEV_CHANNEL line may hold line feeds of its own: the last line is what follows them.
    ASSERT_TRUE(LastLogMessage("00:00-MSG: DEV_CHANNEL : S\nO\x03\n", &message));
    // The piece after the inner feed has no time prefix, so nothing is cut from its front.
    EXPECT_EQ(message, "O\x03");
    ASSERT_TRUE(LastLogMessage("no prefix", &message));
    EXPECT_EQ(message, "no prefix");
}

// A feed ends a line and does not start another: "a\n" is one line and "\n\n" is two empty ones.
// Text after the last feed still counts, so "a\nb" is two. Asking for more lines than there are
// gives them all, oldest first.
TEST(LogLinesTest, CountsAndTakesLastLines) {
    EXPECT_EQ(LogLineCount(""), 0u);
    EXPECT_EQ(LogLineCount("a\n"), 1u);
    EXPECT_EQ(LogLineCount("a\nb\n"), 2u);
    EXPECT_EQ(LogLineCount("a\nb"), 2u);
    EXPECT_EQ(LogLineCount("\n\n"), 2u);
    EXPECT_EQ(LastLogLines("a\nb\nc\n", 2), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(LastLogLines("a\nb\nc\n", 5), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(LastLogLines("a\n\n", 5), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(LastLogLines("", 3).empty());
}

} // namespace
