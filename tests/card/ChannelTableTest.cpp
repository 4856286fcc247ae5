#include "CardWindow.h"

#include <ostream>

namespace {

// The list fills the number, type and note columns; the five between them wait for later events
// and start empty.
TEST_F(CardWindow, ChannelListCreatesRowsWithTypeAndNote) {
    OpenWithChannels("S\x02O\x03X\x05");
    ASSERT_EQ(Rows(), 3);
    const char* expected[3][8] = {{"1", "FXS", "", "", "", "", "", "Initialize FXS Successful!"},
                                  {"2", "FXO", "", "", "", "", "", "Initialize FXO Successful!"},
                                  {"3", "NULL", "", "", "", "", "", ""}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 8; ++col) {
            EXPECT_EQ(Cell(row, col), expected[row][col]) << row << "," << col;
        }
    }
}

// The list describes the whole card, so the channel in its event word, here 0xFFFF, has no effect.
// Five bytes make two rows and the last letter is dropped.
TEST_F(CardWindow, ChannelListIgnoresTheEventsChannelAndAnOddByte) {
    OpenCard();
    StringEvent(DEV_CHANNEL, 0xFFFF, "S\x85O\x0bS");
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, COL_NOTE), "FXS");
    EXPECT_EQ(Cell(1, COL_NOTE), "Initialize Fail!");
}

// A second list neither replaces nor extends the table: its rows are inserted from index 0, which
// moves the two FXO rows to 1 and 2.
TEST_F(CardWindow, SecondChannelListGoesInFrontOfTheRowsPresent) {
    OpenWithChannels("O\x03O\x03");
    StringEvent(DEV_CHANNEL, 0, "S\x02");
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Cell(0, COL_TYPE), "FXS");
    EXPECT_EQ(Cell(1, COL_TYPE), "FXO");
    EXPECT_EQ(Cell(2, COL_TYPE), "FXO");
}

TEST_F(CardWindow, ChannelListOfMoreThan240EntriesMakes240Rows) {
    std::string list;
    for (int i = 0; i < 300; ++i) {
        list += "S\x02";
    }
    OpenWithChannels(list);
    ASSERT_EQ(Rows(), 240);
    // Index 239 is the last row, since numbers start at 1; the other 60 entries are dropped.
    EXPECT_EQ(Cell(239, COL_NUMBER), "240");
}

// Each byte becomes two hex digits and a space, so 256 bytes give 768 characters and an empty
// version empties the label. The channel, 77 here, is ignored.
TEST_F(CardWindow, VersionLabelWhateverTheLengthOrChannel) {
    OpenCard();
    StringEvent(DEV_VERSION, 77, "\x01\xAB");
    EXPECT_EQ(Version(), "01 AB ");
    StringEvent(DEV_VERSION, 0, "");
    EXPECT_EQ(Version(), "");
    const std::string longVersion(256, '\x10');
    StringEvent(DEV_VERSION, 0, longVersion);
    EXPECT_EQ(Version().size(), 256u * 3);
    EXPECT_EQ(Version().substr(0, 6), "10 10 ");
}

// A row with every cell filled, then one event; the cells that change and those that stay.
struct CellCase {
    const char* name;
    uint8_t type;
    uintptr_t value;
    // With -1 here no column matches, so the whole row is expected to stay as it was and the text
    // is not used.
    int column;       // the cell the event writes
    const char* text; // its new text
    int cleared;      // a second cell the event empties, or -1
};

// gtest finds this by its name and parameter type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) {
    *os << c.name;
}

class TableEvents : public CardWindow, public ::testing::WithParamInterface<CellCase> {};

TEST_P(TableEvents, ChangeOnlyTheirCells) {
    const CellCase& c = GetParam();
    OpenWithChannels("S\x02S\x02");
    const std::string filled[8] = {"2", "FXS", "Ringing", "Busy", "1/A|T", "12", "34", "Note"};
    for (int col = 2; col < 8; ++col) {
        m_console->CardLink().Table().SetItemText(1, col, filled[col]);
    }
    std::vector<std::string> otherRow;
    for (int col = 0; col < 8; ++col) {
        otherRow.push_back(Cell(0, col));
    }
    Event(c.type, 1, c.value);
    for (int col = 0; col < 8; ++col) {
        const std::string expected = col == c.column ? c.text : col == c.cleared ? "" : filled[col];
        EXPECT_EQ(Cell(1, col), expected) << "column " << col;
        EXPECT_EQ(Cell(0, col), otherRow[col]) << "other row, column " << col;
    }
}

// Values wider than a byte are cut to their low 8 bits: 0x0101 counts as state 1, a hang-up, and
// 0x0123 as 0x23, the character '#', which turns "34" into "34#". Digits are appended, while line,
// tone and note texts replace what was there. The cases with column -1 are event types that must
// leave the table untouched.
INSTANTIATE_TEST_SUITE_P(
    EveryCase, TableEvents,
    ::testing::Values(
        CellCase{"LineUnready", LINE, 0, COL_LINE, "UnReady", -1},
        CellCase{"LineHangupEmptiesTone", LINE, 1, COL_LINE, "Hangup", COL_TONE},
        CellCase{"LineHangupLow8Bits", LINE, 0x0101, COL_LINE, "Hangup", COL_TONE},
        CellCase{"LineOffhook", LINE, 2, COL_LINE, "Offhook", -1},
        CellCase{"LineRinging", LINE, 3, COL_LINE, "Ringing", -1},
        CellCase{"LineUnknown", LINE, 9, COL_LINE, "UnKnow", -1},
        CellCase{"ToneNull", TONE, 0, COL_TONE, "No tone", -1},
        CellCase{"ToneDial", TONE, 1, COL_TONE, "Dial tone", -1},
        CellCase{"ToneBusy", TONE, 2, COL_TONE, "Busy", -1},
        CellCase{"ToneRingBack", TONE, 3, COL_TONE, "Ring back", -1},
        CellCase{"ToneCongestion", TONE, 4, COL_TONE, "Congestion", -1},
        CellCase{"ToneTalking", TONE, 5, COL_TONE, "Talking", -1},
        CellCase{"ToneUnknown", TONE, 9, COL_TONE, "Unknow", -1},
        CellCase{"HangupEmptiesSendDtmf", FXS_HANGUP, 0, COL_LINE, "Hangup", COL_SND_DTMF},
        CellCase{"OffhookEmptiesReceiveDtmf", FXS_OFFHOOK, 0, COL_LINE, "Offhook", COL_RCV_DTMF},
        CellCase{"HookFlashReplacesNote", FXS_HOOKFLASH, 0, COL_NOTE, "HookFlash", -1},
        CellCase{"ReceivedDigitAppends", RCVDTMF, '3', COL_RCV_DTMF, "123", -1},
        CellCase{"SentDigitAppends", SNDDTMF, 0x0123, COL_SND_DTMF, "34#", -1},
        CellCase{"Warning", WARNING, 1, -1, "", -1}, CellCase{"Error", ERROR, 1, -1, "", -1},
        CellCase{"Type8", 8, 1, -1, "", -1}, CellCase{"Type16", 16, 1, -1, "", -1},
        CellCase{"Type255", 255, 1, -1, "", -1}, CellCase{"PcmOut", PCM_OUT, 0, -1, "", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardWindow, CallerIdCellTakesTheRecordsThreeTexts) {
    OpenWithChannels("O\x03");
    CallerIdEvent(0, "5551234", "ERIN", "12181107");
    EXPECT_EQ(Cell(0, COL_CALLER), "5551234/ERIN|12181107");
    // The two separators are written even when the three texts are empty, so the cell is replaced
    // by "/|" and not emptied.
    CallerIdEvent(0, "", "", "");
    EXPECT_EQ(Cell(0, COL_CALLER), "/|");
}

TEST_F(CardWindow, DigitsAccumulateUntilTheirClearing) {
    OpenWithChannels("S\x02");
    for (char d : std::string("*3#")) {
        Event(RCVDTMF, 0, static_cast<uintptr_t>(d));
        Event(SNDDTMF, 0, static_cast<uintptr_t>(d));
    }
    EXPECT_EQ(Cell(0, COL_RCV_DTMF), "*3#");
    EXPECT_EQ(Cell(0, COL_SND_DTMF), "*3#");
    // Going off the hook clears the received digits but not the sent ones, so the next digit
    // starts a new text in one cell while the other keeps "*3#".
    Event(FXS_OFFHOOK, 0);
    Event(RCVDTMF, 0, '5');
    EXPECT_EQ(Cell(0, COL_RCV_DTMF), "5");
    EXPECT_EQ(Cell(0, COL_SND_DTMF), "*3#");
}

TEST_F(CardWindow, AudioObjectFillsItsSlotAndALaterOneReplacesIt) {
    OpenCard(); // no rows: the slot is filled all the same
    Event(DEV_AUDIO, 3, reinterpret_cast<uintptr_t>(Card().Audio(3)));
    EXPECT_EQ(m_console->View().AudioSlot(3), Card().Audio(3));
    EXPECT_EQ(m_console->View().AudioSlot(2), nullptr);
    Event(DEV_AUDIO, 3, reinterpret_cast<uintptr_t>(Card().Audio(4)));
    EXPECT_EQ(m_console->View().AudioSlot(3), Card().Audio(4));
    EXPECT_EQ(Log(), "");
}

TEST_F(CardWindow, ChannelsPast239AreLoggedButChangeNothing) {
    OpenWithChannels("S\x02");
    const size_t logBefore = Log().size();
    for (uint16_t channel : {uint16_t(240), uint16_t(0xFFFF)}) {
        Event(LINE, channel, 2);
        Event(FXS_HOOKFLASH, channel);
        Event(RCVDTMF, channel, '1');
        Event(DEV_AUDIO, channel, reinterpret_cast<uintptr_t>(Card().Audio(0)));
    }
    EXPECT_EQ(Log().substr(logBefore), "07:03-MSG: CH241 LINE_OFFHOOK\n"
                                       "07:03-MSG: CH241 FXS_HOOKFLASH\n"
                                       "07:03-MSG: CH241 RCVDTMF : 1\n"
                                       "07:03-MSG: CH65536 LINE_OFFHOOK\n"
                                       "07:03-MSG: CH65536 FXS_HOOKFLASH\n"
                                       "07:03-MSG: CH65536 RCVDTMF : 1\n");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, COL_LINE), "");
    EXPECT_EQ(Cell(0, COL_NOTE), "Initialize FXS Successful!");
    for (int ch = 0; ch < MAX_CHANNELS; ++ch) {
        EXPECT_EQ(m_console->View().AudioSlot(ch), nullptr) << ch;
    }
}

TEST_F(CardWindow, EventWordBitsEightToFifteenAreIgnored) {
    OpenWithChannels("S\x02S\x02S\x02S\x02S\x02S\x02");
    Card().Deliver(0x0000FF0A, '7');
    Card().Deliver(0x00050003, 1);
    m_console->CardLink().DrainEvents();
    EXPECT_EQ(Cell(0, COL_RCV_DTMF), "7");
    EXPECT_EQ(Cell(5, COL_LINE), "Hangup");
}

} // namespace
