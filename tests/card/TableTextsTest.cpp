#include "card/core/TableTexts.h"

#include <gtest/gtest.h>

#include "CaseNames.h"
#include <ostream>

namespace {

TEST(ChannelTypes, ByLetter) {
    EXPECT_EQ(ChannelTypeText('S'), "FXS");
    EXPECT_EQ(ChannelTypeText('O'), "FXO");
    // Near misses: lower case, other characters, and 0xD3, which is 'S' (0x53) with the top bit
    // set and would pass if only seven bits were compared.
    for (int other : {int('s'), int('o'), int('X'), int('0'), 0x01, 0xD3}) {
        EXPECT_EQ(ChannelTypeText(static_cast<uint8_t>(other)), "NULL") << other;
    }
}

struct NoteCase {
    int8_t code;
    const char* fxs;
    const char* fxo;
};

// The code is widened to int because a stream would print an int8_t as a character.
void PrintTo(const NoteCase& c, std::ostream* os) {
    *os << "code " << int(c.code);
}

class InitNotes : public ::testing::TestWithParam<NoteCase> {};

// The type passed in matters only for codes without a note, where it is returned unchanged.
TEST_P(InitNotes, ByCodeOrTheTypeItself) {
    const NoteCase& c = GetParam();
    EXPECT_EQ(InitNoteText(c.code, "FXS"), c.fxs);
    EXPECT_EQ(InitNoteText(c.code, "FXO"), c.fxo);
}

INSTANTIATE_TEST_SUITE_P(
    EveryCode, InitNotes,
    ::testing::Values(
        NoteCase{2, "Initialize FXS Successful!", "Initialize FXS Successful!"},
        NoteCase{3, "Initialize FXO Successful!", "Initialize FXO Successful!"},
        NoteCase{4, "Initialize FXS Error - Can not set indirect register!",
                 "Initialize FXS Error - Can not set indirect register!"},
        NoteCase{5, "Initialize FXS Error - Verify indirect register Error!",
                 "Initialize FXS Error - Verify indirect register Error!"},
        NoteCase{6, "Initialize FXS Error - Power up Error, maybe not connect POWER CABLE!",
                 "Initialize FXS Error - Power up Error, maybe not connect POWER CABLE!"},
        NoteCase{7, "Initialize FXS Error - Calibrate Error!",
                 "Initialize FXS Error - Calibrate Error!"},
        NoteCase{8, "Initialize FXS Warning - Power leak!", "Initialize FXS Warning - Power leak!"},
        NoteCase{9, "Initialize FXO Error - No found Si3019 or Si3018!",
                 "Initialize FXO Error - No found Si3019 or Si3018!"},
        NoteCase{10, "Initialize Fail!", "Initialize Fail!"},
        NoteCase{11, "Initialize Fail!", "Initialize Fail!"}, NoteCase{1, "FXS", "FXO"},
        NoteCase{12, "FXS", "FXO"}, NoteCase{127, "FXS", "FXO"},
        // 0x85 and 0xFF are negative as signed 8-bit codes.
        NoteCase{static_cast<int8_t>(0x85), "FXS", "FXO"},
        NoteCase{static_cast<int8_t>(0xFF), "FXS", "FXO"}),
    probix::test::IndexedPrintedName());

TEST(LineStatusTexts, EveryValue) {
    const char* expected[] = {"UnReady", "Hangup", "Offhook", "Ringing"};
    // An int counter is needed: a uint8_t would wrap from 255 to 0 and the loop would never end.
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(LineStatusText(static_cast<uint8_t>(v)), v < 4 ? expected[v] : "UnKnow") << v;
    }
}

TEST(ToneTexts, EveryValue) {
    // Indexed by value, so the order of the texts is part of the check. The fallback "Unknow" is
    // not the line status one, "UnKnow".
    const char* expected[] = {"No tone", "Dial tone", "Busy", "Ring back", "Congestion", "Talking"};
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(ToneText(static_cast<uint8_t>(v)), v < 6 ? expected[v] : "Unknow") << v;
    }
}

struct VersionCase {
    std::string bytes;
    std::string text;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class VersionTexts : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTexts, TwoUpperCaseDigitsAndABlankPerByte) {
    EXPECT_EQ(VersionText(GetParam().bytes.c_str()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Strings, VersionTexts,
                         ::testing::Values(VersionCase{"\x01\xAB", "01 AB "}, VersionCase{"", ""},
                                           VersionCase{"\xff\x10\x0a", "FF 10 0A "}),
                         probix::test::PrintedName());

TEST(VersionTexts, LongerThan255BytesIsShownWhole) {
    // 300 bytes must give 900 characters, so neither a 255 limit nor a fixed buffer may cut the
    // text.
    const std::string version(300, '\x7f');
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        expected += "7F ";
    }
    EXPECT_EQ(VersionText(version.c_str()), expected);
}

TEST(DtmfCells, AppendOneCharacter) {
    // Takes the cell by value and returns the changed copy, so each check starts from its own
    // text.
    auto appended = [](std::string cell, uint8_t digit) {
        AppendDtmf(cell, digit);
        return cell;
    };
    EXPECT_EQ(appended("12", '3'), "123");
    EXPECT_EQ(appended("", '*'), "*");
    EXPECT_EQ(appended("*3", '#'), "*3#");
    // Digit 0 adds nothing, not even a zero character, which would make the string longer without
    // being visible.
    EXPECT_EQ(appended("12", 0), "12");
}

} // namespace
