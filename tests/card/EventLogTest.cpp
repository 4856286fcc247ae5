#include "CardWindow.h"

#include <fstream>
#include <sstream>

#include "CaseNames.h"
#include <ostream>

namespace {

// One event as the card delivers it: a value, or a payload that lives only during the call.
struct LogCase {
    uint32_t eventWord;
    uintptr_t value;
    std::vector<uint8_t> payload; // used when not empty
    // Picks the delivery call in the test; payload is not looked at for this, and Bytes leaves at
    // least its closing zero there.
    bool hasPayload;
    const char* line; // "" when the event is not logged
};

LogCase Value(uint8_t type, uint16_t channel, uintptr_t value, const char* line) {
    return LogCase{MakeEventWord(type, channel), value, {}, false, line};
}
LogCase Bytes(uint8_t type, uint16_t channel, std::vector<uint8_t> bytes, const char* line) {
    // The closing zero ends the text as in a C string, and it turns an empty list into one zero
    // byte, which DEV_VERSION logs as 00.
    bytes.push_back(0);
    return LogCase{MakeEventWord(type, channel), 0, std::move(bytes), true, line};
}

void PrintTo(const LogCase& c, std::ostream* os) {
    *os << std::hex << "word 0x" << c.eventWord << " \"" << c.line << '"';
}

// CardWindow already is a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second ::testing::Test base.
class LogLines : public CardWindow, public ::testing::WithParamInterface<LogCase> {};

TEST_P(LogLines, OneLineWithTheClocksMinuteAndSecond) {
    OpenCard();
    const LogCase& c = GetParam();
    if (c.hasPayload) {
        Card().DeliverPayload(c.eventWord, c.payload);
    } else {
        Card().Deliver(c.eventWord, c.value);
    }
    m_console->CardLink().DrainEvents();
    EXPECT_EQ(Log(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, LogLines,
    ::testing::Values(Bytes(DEV_VERSION, 0, {0x01, 0xAB}, "07:03-MSG: DEV_VERSION : 01\n"),
                      Bytes(DEV_VERSION, 0, {}, "07:03-MSG: DEV_VERSION : 00\n"),
                      Bytes(DEV_CHANNEL, 0, {'S', 0x09, 'O', 0x0A},
                            "07:03-MSG: DEV_CHANNEL : S\tO\n\n"),
                      Value(LINE, 5, 1, "07:03-MSG: CH6 LINE_HANGUP\n"),
                      Value(LINE, 0, 0, "07:03-MSG: CH1 LINE_UNREADY\n"),
                      Value(LINE, 0, 2, "07:03-MSG: CH1 LINE_OFFHOOK\n"),
                      Value(LINE, 0, 3, "07:03-MSG: CH1 LINE_RINGING\n"),
                      Value(LINE, 0, 4, "07:03-MSG: CH1 LINE : UNKNOW\n"),
                      Value(TONE, 1, 0, "07:03-MSG: CH2 TONE_NULL\n"),
                      Value(TONE, 1, 1, "07:03-MSG: CH2 TONE_DIAL\n"),
                      Value(TONE, 1, 2, "07:03-MSG: CH2 TONE_BUSY\n"),
                      Value(TONE, 1, 3, "07:03-MSG: CH2 TONE_RINGBACK\n"),
                      Value(TONE, 1, 4, "07:03-MSG: CH2 TONE_CONGESTION\n"),
                      Value(TONE, 1, 5, "07:03-MSG: CH2 TONE : UNKNOW\n"),
                      Value(TONE, 1, 200, "07:03-MSG: CH2 TONE : UNKNOW\n"),
                      Value(FXS_HANGUP, 2, 0, "07:03-MSG: CH3 FXS_HANGUP\n"),
                      Value(FXS_OFFHOOK, 2, 0, "07:03-MSG: CH3 FXS_OFFHOOK\n"),
                      Value(FXS_HOOKFLASH, 2, 0, "07:03-MSG: CH3 FXS_HOOKFLASH\n"),
                      Value(RCVDTMF, 3, '#', "07:03-MSG: CH4 RCVDTMF : #\n"),
                      Value(SNDDTMF, 3, '9', "07:03-MSG: CH4 SNDDTMF : 9\n"),
                      Value(WARNING, 0, 0xC8, "07:03-MSG: CH1 WARNING : 200\n"),
                      Value(ERROR, 0, 0x1FF, "07:03-MSG: CH1 ERROR : 255\n"),
                      // Logged as delivered even where the table has no row for it.
                      Value(LINE, 240, 1, "07:03-MSG: CH241 LINE_HANGUP\n"),
                      Value(DEV_AUDIO, 0, 0x1000, ""), Value(8, 0, 1, ""), Value(PCM_IN, 0, 0, ""),
                      Value(PCM_OUT, 0, 0, ""), Value(16, 0, 1, ""), Value(255, 0, 1, "")),
    probix::test::IndexedPrintedName());

TEST_F(CardWindow, CallerIdLineAndTable) {
    OpenWithChannels("O\x03");
    const size_t before = Log().size();
    CallerIdEvent(0, "5551234", "", "12181107");
    EXPECT_EQ(Log().substr(before), "07:03-MSG: CH1 FXO_CALLERID : 5551234/|12181107\n");
    EXPECT_EQ(Cell(0, COL_CALLER), "5551234/|12181107");
}

// A payload the card did not deliver (address 0) is logged as such and applied as empty.
TEST_F(CardWindow, PayloadEventsWithoutDataAreLoggedAsSuchAndAppliedAsEmpty) {
    OpenWithChannels("O\x03");
    StringEvent(DEV_VERSION, 0, "\x01\x02");
    CallerIdEvent(0, "5551234", "", "12181107");
    ASSERT_EQ(Version(), "01 02 ");
    const size_t before = Log().size();
    for (uint8_t type : {uint8_t(DEV_VERSION), uint8_t(FXO_CALLERID), uint8_t(DEV_CHANNEL)}) {
        Card().Deliver(MakeEventWord(type, 0), 0);
    }
    m_console->CardLink().DrainEvents();
    EXPECT_EQ(Log().substr(before), "07:03-MSG: DEV_VERSION : (no data)\n"
                                    "07:03-MSG: CH1 FXO_CALLERID : (no data)\n"
                                    "07:03-MSG: DEV_CHANNEL : (no data)\n");
    EXPECT_EQ(Version(), "");
    EXPECT_EQ(Cell(0, COL_CALLER), "/|");
}

TEST_F(CardWindow, LinesAppendInArrivalOrderWithTheirOwnTime) {
    OpenCard();
    Card().Deliver(MakeEventWord(LINE, 0), 2);
    m_console->CardLink().DrainEvents();
    CClock::SetVirtualLocal(LocalTime{2026, 12, 18, 9, 0, 5, 0});
    Card().Deliver(MakeEventWord(RCVDTMF, 0), '1');
    Card().Deliver(MakeEventWord(RCVDTMF, 0), '2');
    m_console->CardLink().DrainEvents();
    EXPECT_EQ(Log(), "07:03-MSG: CH1 LINE_OFFHOOK\n"
                     "00:05-MSG: CH1 RCVDTMF : 1\n"
                     "00:05-MSG: CH1 RCVDTMF : 2\n");
}

TEST_F(CardWindow, ReopeningKeepsTheLog) {
    OpenCard();
    // This line has to be in the log before the close, since closing drops events still in the
    // queue.
    Event(FXS_HANGUP, 0);
    CloseCard();
    OpenCard();
    Event(FXS_OFFHOOK, 0);
    EXPECT_EQ(Log(), "07:03-MSG: CH1 FXS_HANGUP\n07:03-MSG: CH1 FXS_OFFHOOK\n");
}

TEST_F(CardWindow, FullLogDropsWholeOldestLinesAndKeepsAppending) {
    m_console->CardLink().Log().SetCapacity(70); // room for two 27-byte lines, not three
    OpenCard();
    for (char digit : std::string("1234")) {
        Event(RCVDTMF, 0, static_cast<uintptr_t>(digit));
    }
    EXPECT_EQ(Log(), "07:03-MSG: CH1 RCVDTMF : 3\n07:03-MSG: CH1 RCVDTMF : 4\n");
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST_F(CardWindow, EventLogFileReceivesEveryLineAfterWhatItHeld) {
    const auto path = m_dir / "events.log";
    { std::ofstream(path, std::ios::binary) << "earlier run\n"; }
    std::string error;
    ASSERT_TRUE(m_app.EventLogFile().Open(path.string(), &error)) << error;
    OpenCard();
    Event(LINE, 0, 1);
    // Each line is in the file as soon as it is logged, so the file can be followed.
    EXPECT_EQ(ReadFile(path), "earlier run\n07:03-MSG: CH1 LINE_HANGUP\n");
    StringEvent(DEV_CHANNEL, 0, "S\x0a");
    // A PCM event has no log line, so neither the file nor the log grows.
    Event(PCM_OUT, 0);
    EXPECT_EQ(ReadFile(path), "earlier run\n"
                              "07:03-MSG: CH1 LINE_HANGUP\n"
                              "07:03-MSG: DEV_CHANNEL : S\n\n");
    EXPECT_EQ(Log(), "07:03-MSG: CH1 LINE_HANGUP\n07:03-MSG: DEV_CHANNEL : S\n\n");
}

// /dev/full takes the open and refuses every write, as a full disk does.
TEST_F(CardWindow, EventLogFileThatFailsIsReportedOnceAndTheConsoleGoesOn) {
    std::string error;
    ASSERT_TRUE(m_app.EventLogFile().Open("/dev/full", &error)) << error;
    ::testing::internal::CaptureStderr();
    OpenWithChannels("S\x02");
    Event(FXS_OFFHOOK, 0);
    // Two lines have been logged by now, the channel list and the off-hook event, yet the exact
    // comparison below allows a single warning.
    const std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Log(), "07:03-MSG: DEV_CHANNEL : S\x02\n07:03-MSG: CH1 FXS_OFFHOOK\n");
    EXPECT_EQ(Cell(0, COL_LINE), "Offhook");
    EXPECT_EQ(warnings, "probix: cannot write the event log /dev/full (No space left on device): "
                        "lines that do not fit are left out, the console's log goes on\n");
}

} // namespace
