// The card's positions: the position syntax, the list the card reports, and which of the
// default, PROBIX_SIM and the bench wins.
#include "CardProbe.h"
#include "card/Positions.h"

#include "CaseNames.h"
#include <cstdlib>

namespace {

using cardtest::CardFixture;
using sim::ParsePositions;
using sim::Position;

struct PositionsCase {
    const char* text;
    std::vector<Position> positions; // what is taken when error is empty
    const char* error;               // "" when the text is taken
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case shows its quoted
// text instead of a dump of the struct's bytes.
void PrintTo(const PositionsCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class PositionsParse : public ::testing::TestWithParam<PositionsCase> {};

TEST_P(PositionsParse, TakesWellFormedPositionsAndNamesTheFirstBadOne) {
    const PositionsCase& c = GetParam();
    // The list starts with S9, which no case expects. A taken text must therefore replace the old
    // contents rather than append to them, and a refused one must leave S9 in place.
    std::vector<Position> parsed{{'S', 9}};
    std::string error;
    const bool taken = ParsePositions(c.text, &parsed, &error);
    EXPECT_EQ(error, c.error);
    if (c.error[0] == 0) {
        EXPECT_TRUE(taken);
        EXPECT_EQ(parsed, c.positions);
    } else {
        EXPECT_FALSE(taken);
        EXPECT_EQ(parsed, (std::vector<Position>{{'S', 9}})) << "a refused list changes nothing";
    }
}

// Only white space separates positions, so "S2,O3" is one position of five characters and gets the
// same length message as "S0002". "2S" and "S256" are short enough to pass that check and fail on
// the letter and the range instead. An X takes any code, 0 included, while S and O need 1-255.
INSTANTIATE_TEST_SUITE_P(
    Texts, PositionsParse,
    ::testing::Values(
        PositionsCase{"S2 O3 X0", {{'S', 2}, {'O', 3}, {'X', 0}}, ""},
        PositionsCase{"  S255\tO1  ", {{'S', 255}, {'O', 1}}, ""},
        PositionsCase{"X5 X0", {{'X', 5}, {'X', 0}}, ""}, PositionsCase{"", {}, "no positions"},
        PositionsCase{
            "s2", {}, "position 1 \"s2\" has an unknown type letter (S FXS, O FXO, X no port)"},
        PositionsCase{
            "X5 Z0", {}, "position 2 \"Z0\" has an unknown type letter (S FXS, O FXO, X no port)"},
        PositionsCase{"   ", {}, "no positions"},
        PositionsCase{
            "S0", {}, "position 1 \"S0\" is an FXS or FXO position, whose code must be 1-255"},
        PositionsCase{
            "S2 O0", {}, "position 2 \"O0\" is an FXS or FXO position, whose code must be 1-255"},
        PositionsCase{"S2 O3 S256", {}, "position 3 \"S256\" has a code above 255"},
        PositionsCase{"S", {}, "position 1 \"S\" needs a type letter and a code 0-255"},
        PositionsCase{"S0002", {}, "position 1 \"S0002\" needs a type letter and a code 0-255"},
        PositionsCase{
            "S2 2S", {}, "position 2 \"2S\" has an unknown type letter (S FXS, O FXO, X no port)"},
        PositionsCase{"S2x", {}, "position 1 \"S2x\" has a code that is not a number"},
        PositionsCase{"S-1", {}, "position 1 \"S-1\" has a code that is not a number"},
        PositionsCase{"S2,O3", {}, "position 1 \"S2,O3\" needs a type letter and a code 0-255"}),
    probix::test::IndexedPrintedName());

TEST(PositionsLimits, TakesUpTo240Positions) {
    std::string text;
    for (int i = 0; i < 240; ++i) {
        text += "S2 ";
    }
    std::vector<Position> parsed;
    std::string error;
    EXPECT_TRUE(ParsePositions(text, &parsed, &error));
    EXPECT_EQ(parsed.size(), 240u);
    // The text already ends in a space, so the appended O3 stands as position 241 instead of
    // joining the last S2.
    EXPECT_FALSE(ParsePositions(text + "O3", &parsed, &error));
    EXPECT_EQ(error, "position 241 \"O3\" is one more than the card's 240");
    EXPECT_EQ(parsed.size(), 240u);
}

TEST(ChannelListBytes, EmptyPositionWithCodeZeroCannotEndTheList) {
    const std::string bytes = sim::ChannelListBytes({{'S', 2}, {'X', 0}, {'O', 3}});
    // Each position is two bytes, its letter and then its code, so three positions make six. X0
    // goes out as X and 0xFF, because a zero byte there would read as the end of the string and
    // hide O3.
    EXPECT_EQ(bytes, std::string("S\x02X\xFFO\x03", 6));
}

class CardConfig : public CardFixture {
protected:
    // Opens and closes the card once per call, because the list is settled at the open; the card
    // must be closed beforehand. Clearing the probe first keeps an earlier open's DEV_CHANNEL out
    // of the count, and closing before the count is checked leaves the card closed on the failure
    // path too.
    std::string ReportedList() {
        probe.Clear();
        EXPECT_EQ(Open(), 0u);
        auto lists = probe.OfType(DEV_CHANNEL);
        EXPECT_EQ(QV_DeviceIoClose(), 0u);
        if (lists.size() != 1) {
            ADD_FAILURE() << "expected one DEV_CHANNEL, got " << lists.size();
            return {};
        }
        return std::string(lists[0].payload.begin(), lists[0].payload.end());
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a value left set would reach later
        // tests run in it.
        unsetenv("PROBIX_SIM");
        CardFixture::TearDown();
    }
};

TEST_F(CardConfig, DefaultIsFourFxsThreeFxoAndOneEmpty) {
    EXPECT_EQ(ReportedList(), std::string("S\x02S\x02S\x02S\x02O\x03O\x03O\x03X\xFF"));
    EXPECT_EQ(bench->card->ChannelCount(), 8);
}

TEST_F(CardConfig, EnvironmentIsReadAtEachOpenAndTheBenchWins) {
    setenv("PROBIX_SIM", "O3 S4", 1);
    EXPECT_EQ(ReportedList(), std::string("O\x03S\x04"));
    setenv("PROBIX_SIM", "S7", 1);
    EXPECT_EQ(ReportedList(), std::string("S\x07"));
    std::string error;
    // PROBIX_SIM still holds S7 here, so a reported O9 O9 can only come from the bench.
    ASSERT_TRUE(bench->card->SetChannels("O9 O9", &error));
    EXPECT_EQ(ReportedList(), std::string("O\x09O\x09"));
}

TEST_F(CardConfig, MalformedEnvironmentFallsBackToTheDefault) {
    setenv("PROBIX_SIM", "S2 Q", 1);
    // Sixteen bytes are the default's eight positions. Had the well-formed S2 been kept and only Q
    // dropped, the list would be two bytes long.
    EXPECT_EQ(ReportedList().size(), 16u);
}

TEST_F(CardConfig, ChannelsSetWhileOpenWaitForTheNextOpen) {
    OpenClean();
    std::string error;
    ASSERT_TRUE(bench->card->SetChannels("S2", &error));
    EXPECT_EQ(bench->card->ChannelCount(), 8);
    // A refused text must not disturb the S2 already waiting, which the last check finds after the
    // reopen.
    EXPECT_FALSE(bench->card->SetChannels("S0", &error));
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    EXPECT_EQ(ReportedList(), std::string("S\x02"));
}

TEST_F(CardConfig, PortKindsFollowTheCardThatIsThere) {
    std::string error;
    ASSERT_TRUE(bench->card->SetChannels("S2 O3 X0", &error));
    using vardex::PortKind;
    // While the card is closed, the answer comes from the positions just set. The fourth entry is
    // for channel 3, one past the three positions.
    const std::vector<PortKind> closed = {PortKind::Fxs, PortKind::Fxo, PortKind::None,
                                          PortKind::None};
    for (int channel = -1; channel < 4; ++channel) {
        // The sign is tested before the cast, since -1 as a size_t would index far outside the
        // vector.
        const PortKind want = channel < 0 ? PortKind::None : closed[static_cast<size_t>(channel)];
        EXPECT_EQ(bench->card->GetPortKind(channel), want) << "channel " << channel;
    }
    // Positions set while the card is open are for the next open: the open card keeps its own.
    OpenClean();
    ASSERT_TRUE(bench->card->SetChannels("O3 S2", &error));
    EXPECT_EQ(bench->card->GetPortKind(0), PortKind::Fxs);
    // None here is the open card's X0; after the reopen channel 2 is None because the new list has
    // just two positions.
    EXPECT_EQ(bench->card->GetPortKind(2), PortKind::None);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    ASSERT_EQ(Open(), 0u);
    EXPECT_EQ(bench->card->GetPortKind(0), PortKind::Fxo);
    EXPECT_EQ(bench->card->GetPortKind(1), PortKind::Fxs);
    EXPECT_EQ(bench->card->GetPortKind(2), PortKind::None);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
}

TEST_F(CardConfig, VersionBytesEndAtAZero) {
    struct Case {
        std::vector<uint8_t> set;
        std::string reported;
    };
    // An empty version still produces one DEV_VERSION event, with no payload. In the last case 05
    // 00 07 is cut at the zero, so only 05 is reported.
    for (const Case& c :
         {Case{{0x01, 0xAB}, "\x01\xAB"}, Case{{}, ""}, Case{{0x05, 0x00, 0x07}, "\x05"}}) {
        bench->card->SetVersion(c.set);
        probe.Clear();
        ASSERT_EQ(Open(), 0u);
        auto v = probe.OfType(DEV_VERSION);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(std::string(v[0].payload.begin(), v[0].payload.end()), c.reported);
        ASSERT_EQ(QV_DeviceIoClose(), 0u);
    }
}

} // namespace
