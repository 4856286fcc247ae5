#include "control/core/CallerIdBuild.h"
#include "control/core/DtmfDetectFlags.h"
#include "control/core/EchoSwitch.h"
#include "control/core/GainByte.h"
#include "control/core/RingCadence.h"
#include "control/core/ToneCode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct CadenceCase {
    const char* name;
    RingCadence cadence;
    Bytes bytes;
    std::string text;
};

class CadenceTest : public ::testing::TestWithParam<CadenceCase> {};

// Each value takes two bytes, low byte first: 1000 is 0x03E8 and gives E8 03, 4000 is 0x0FA0 and
// gives A0 0F. Six values therefore make 12 bytes. The case with 1 to 6 would expose two fields
// that had changed places.
TEST_P(CadenceTest, BytesAreLittleEndianInRecordOrderAndTextIsRingPausePerGroup) {
    const auto& c = GetParam();
    const auto bytes = c.cadence.Bytes();
    // Copied into a vector so that it can be compared with the table's type, which checks length
    // and content together.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), c.bytes);
    EXPECT_EQ(c.cadence.Text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cadences, CadenceTest,
    ::testing::Values(CadenceCase{"StartUp",
                                  {1000, 4000, 0, 0, 0, 0},
                                  {0xE8, 0x03, 0xA0, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0},
                                  "1000:4000/0:0/0:0"},
                      CadenceCase{"EveryFieldDistinct",
                                  {1, 2, 3, 4, 5, 6},
                                  {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0},
                                  "1:2/3:4/5:6"},
                      // Values above 32767 are unsigned in the text, not negative.
                      CadenceCase{
                          "Largest",
                          {65535, 32768, 256, 255, 0, 65535},
                          {0xFF, 0xFF, 0x00, 0x80, 0x00, 0x01, 0xFF, 0x00, 0, 0, 0xFF, 0xFF},
                          "65535:32768/256:255/0:65535"},
                      CadenceCase{"AllZero", {}, Bytes(12, 0), "0:0/0:0/0:0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Cuts a byte range out of the record as a string, embedded zeros included. The caller must keep
// offset plus length within the record.
std::string Field(const CallerIdRecord& r, size_t offset, size_t length) {
    return std::string(r.begin() + offset, r.begin() + offset + length);
}

TEST(CallerIdRecordTest, StampIsMonthDayHourMinuteOfTheGivenLocalTimeThenZero) {
    LocalTime t;
    t.year = 2026;
    t.month = 7;
    t.day = 3;
    t.hour = 9;
    t.minute = 5;
    // 59 seconds must neither show up in the stamp nor round the minute up: 09:05:59 still gives
    // "0905".
    t.second = 59;
    const auto r = BuildCallerIdRecord("5551234", "Bench", t);
    EXPECT_EQ(Field(r, 128, 8), "07030905");
    EXPECT_EQ(r[136], 0);
    // The explicit length 8 keeps the zero after the seven digits; a string built from the literal
    // alone would stop before it and leave the terminator unchecked.
    EXPECT_EQ(Field(r, 0, 8), std::string("5551234\0", 8));
    EXPECT_EQ(Field(r, 64, 6), std::string("Bench\0", 6));
}

TEST(CallerIdRecordTest, LastMinuteOfTheYearHasTwoDigitsEach) {
    LocalTime t;
    t.month = 12;
    t.day = 31;
    t.hour = 23;
    t.minute = 59;
    EXPECT_EQ(Field(BuildCallerIdRecord("", "", t), 128, 8), "12312359");
}

struct FieldCase {
    const char* name;
    std::string number;
    std::string callerName;
    std::string numberField; // the 64 bytes expected at 0
    std::string nameField;   // the 64 bytes expected at 64
};

// Needs a text of at most 64 bytes, because the subtraction is unsigned and would wrap to a huge
// count for a longer one.
std::string Padded(const std::string& s) {
    return s + std::string(64 - s.size(), '\0');
}

class CallerIdFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CallerIdFieldTest, TextsFillTheirFieldsWithZeroFillAndNothingSpills) {
    const auto& c = GetParam();
    const auto r = BuildCallerIdRecord(c.number, c.callerName, LocalTime{});
    EXPECT_EQ(Field(r, 0, 64), c.numberField);
    EXPECT_EQ(Field(r, 64, 64), c.nameField);
    // A default LocalTime stamps as 1 January, 00:00. Finding it intact at 128 shows that a name
    // of 200 bytes has not run over into the stamp.
    EXPECT_EQ(Field(r, 128, 8), "01010000");
    EXPECT_EQ(r[136], 0);
}

const std::string k64(64, '7');
const std::string kAe = "\xC3\xA4";            // a two-byte character
const std::string kEuro = "\xE2\x82\xAC";      // a three-byte character
const std::string kEmoji = "\xF0\x9F\x98\x80"; // a four-byte character

// The multi-byte cases sit one byte either side of the limit: 62 + 2 = 64 is kept, while 63 + 2,
// 62 + 3 and 61 + 4 all come to 65 and lose the whole character. What follows a dropped character
// goes too, such as the "2" after the four-byte one, so a text is cut and not closed up.
INSTANTIATE_TEST_SUITE_P(
    Fields, CallerIdFieldTest,
    ::testing::Values(
        FieldCase{"BothEmpty", "", "", Padded(""), Padded("")},
        FieldCase{"EmptyNameLeavesItsFieldZero", "123", "", Padded("123"), Padded("")},
        // Exactly 64 bytes: no zero between number and name.
        FieldCase{"NumberOfExactly64Bytes", k64, "N", k64, Padded("N")},
        FieldCase{"NumberOf65BytesIsCutTo64", k64 + "8", "N", k64, Padded("N")},
        FieldCase{"LongNameIsCutTo64", "1", std::string(200, 'x'), Padded("1"),
                  std::string(64, 'x')},
        // 63 ASCII bytes then a two-byte character: the character would straddle the end.
        FieldCase{"TwoByteCharacterAcrossTheEndIsLeftOut", "1", std::string(63, 'a') + kAe,
                  Padded("1"), Padded(std::string(63, 'a'))},
        FieldCase{"TwoByteCharacterEndingAtTheEndIsKept", "1", std::string(62, 'a') + kAe + "b",
                  Padded("1"), std::string(62, 'a') + kAe},
        FieldCase{"ThreeByteCharacterAcrossTheEnd", std::string(62, '1') + kEuro, "",
                  Padded(std::string(62, '1')), Padded("")},
        FieldCase{"FourByteCharacterAcrossTheEnd", std::string(61, '1') + kEmoji + "2", "",
                  Padded(std::string(61, '1')), Padded("")},
        FieldCase{"MultiByteTextOfExactly64BytesIsKept", "", kEmoji + std::string(60, 'z'),
                  Padded(""), kEmoji + std::string(60, 'z')},
        // A byte that leads no complete sequence (an 8-bit text) is one character.
        FieldCase{"StrayLeadByteIsOneCharacter", std::string(63, '1') + "\xE9" + "xyz", "",
                  std::string(63, '1') + "\xE9", Padded("")}),
    [](const auto& info) { return std::string(info.param.name); });

// The string holds characters of 1, 2, 3, 4, 1 and 3 bytes, 14 in all, so the loop meets a cut at
// each position inside each length of sequence.
TEST(FitTextTest, NeverEndsInsideASequenceForAnyCut) {
    const std::string text = "a" + kAe + kEuro + kEmoji + "b" + kEuro;
    for (size_t max = 0; max <= text.size(); ++max) {
        const std::string cut = FitText(text, max);
        ASSERT_LE(cut.size(), max);
        // The result must be an unchanged prefix; the check after this relies on that when it
        // looks at the byte where the cut ended.
        ASSERT_EQ(text.compare(0, cut.size(), cut), 0);
        // The next byte after the cut starts a character (or the text ended).
        if (cut.size() < text.size()) {
            // In UTF-8 a continuation byte has the form 10xxxxxx, so its top two bits read 0x80
            // under the mask 0xC0.
            EXPECT_NE(static_cast<uint8_t>(text[cut.size()]) & 0xC0, 0x80) << "max " << max;
        }
    }
    // The largest such cut is taken: boundaries are at 0 1 3 6 10 11 14.
    const std::vector<size_t> expected = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 11, 11, 11, 14};
    // The index is the limit and the entry the size expected for it. With a limit of 5 the
    // three-byte character would end at 6, so the cut falls back to 3; with a limit of 9 the
    // four-byte one would end at 10, so it falls back to 6.
    for (size_t max = 0; max < expected.size(); ++max) {
        EXPECT_EQ(FitText(text, max).size(), expected[max]) << "max " << max;
    }
}

struct GainCase {
    uint8_t byte;
    bool muted;
    int level;
};

class GainByteTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(GainByteTest, DecodesBitSevenAsMuteAndTheRestAsLevel) {
    const auto& c = GetParam();
    EXPECT_EQ(GainByte::Decode(c.byte), (GainByte{c.muted, c.level}));
}

// 0x85 is 0x80 + 5, so muted at level 5. Decoding does not hold the level to the slider's range:
// 0x7F comes out as 127.
INSTANTIATE_TEST_SUITE_P(Replies, GainByteTest,
                         ::testing::Values(GainCase{0x85, true, 5}, GainCase{0x64, false, 100},
                                           GainCase{0x80, true, 0}, GainCase{0x32, false, 50},
                                           GainCase{0x7F, false, 127}, GainCase{0xFF, true, 127}),
                         [](const auto& info) {
                             // The suffix must be unique for each case and hold only letters,
                             // digits or underscores, which two hex digits after a word satisfy.
                             // "Reply85" and its terminator need 8 of the 16 bytes.
                             char name[16];
                             std::snprintf(name, sizeof name, "Reply%02X", info.param.byte);
                             return std::string(name);
                         });

TEST(GainByteTest, EncodesSliderLevelsWithMuteInBitSeven) {
    EXPECT_EQ((GainByte{false, 0}).Encode(), 0x00);
    EXPECT_EQ((GainByte{false, 50}).Encode(), 0x32);
    EXPECT_EQ((GainByte{true, 50}).Encode(), 0xB2);
    EXPECT_EQ((GainByte{true, 100}).Encode(), 0xE4);
    // Goes through all 101 slider levels, muted and not, so that mute and level are shown not to
    // disturb each other in the shared byte.
    for (int level = 0; level <= 100; ++level) {
        for (bool muted : {false, true}) {
            EXPECT_EQ(GainByte::Decode(GainByte{muted, level}.Encode()), (GainByte{muted, level}));
        }
    }
}

// A reply outside 0 to 4 gives no value at all, which keeps an unknown reply distinct from reply
// 0, the code for no tone.
TEST(ToneCodeTest, RepliesZeroToFourNameTonesAndOthersNone) {
    const std::vector<std::pair<uint8_t, std::optional<ToneCode>>> cases = {
        {0, ToneCode::NoTone},       {1, ToneCode::DialTone},       {2, ToneCode::BusyTone},
        {3, ToneCode::RingBackTone}, {4, ToneCode::CongestionTone}, {5, std::nullopt},
        {0x80, std::nullopt},        {0xFF, std::nullopt},
    };
    for (const auto& [reply, tone] : cases) {
        // Converted to int for the message, since a uint8_t would be streamed as a character.
        EXPECT_EQ(DecodeToneCode(reply), tone) << int(reply);
    }
}

// The two directions are not mirror images: on is sent as 1, but a reply of 2 or 0x80 counts as on
// too.
TEST(EchoSwitchTest, SendsOneOrZeroAndReadsAnyNonZeroAsOn) {
    EXPECT_EQ(EncodeEchoSwitch(true), 1);
    EXPECT_EQ(EncodeEchoSwitch(false), 0);
    EXPECT_FALSE(DecodeEchoSwitch(0));
    for (int reply : {1, 2, 0x80, 0xFF}) {
        EXPECT_TRUE(DecodeEchoSwitch(static_cast<uint8_t>(reply))) << reply;
    }
}

// 0xEE has each bit set except 0 and 4, so it must read as both off; 0x11 has just those two and
// reads as both on.
TEST(DtmfDetectFlagsTest, MicIsBitFourSpeakerBitZeroOtherBitsIgnored) {
    const std::vector<std::pair<uint8_t, DtmfDetectFlags>> replies = {
        {0x00, {false, false}}, {0x11, {true, true}},   {0x01, {false, true}},
        {0x10, {true, false}},  {0xEE, {false, false}}, {0xFF, {true, true}},
    };
    for (const auto& [reply, flags] : replies) {
        EXPECT_EQ(DtmfDetectFlags::Decode(reply), flags) << int(reply);
    }
    EXPECT_EQ((DtmfDetectFlags{true, false}).Encode(), 0x10);
    EXPECT_EQ((DtmfDetectFlags{false, true}).Encode(), 0x01);
    EXPECT_EQ((DtmfDetectFlags{true, true}).Encode(), 0x11);
    EXPECT_EQ((DtmfDetectFlags{}).Encode(), 0x00);
}

} // namespace
