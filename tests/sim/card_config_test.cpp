// The card's positions: the position syntax, the list the card reports, and which of the
// default, PROBIX_SIM and the bench wins.
#include "card/ChannelSpec.h"
#include "card_probe.h"

#include <cstdlib>

namespace {

using cardtest::CardFixture;
using sim::ParseChannelSpec;
using sim::Position;

// One row of the parser's table. `positions` is compared only when `ok` is true, so refused rows
// leave it empty.
struct SpecCase {
    const char* spec;
    bool ok;
    std::vector<Position> positions;
};

class ChannelSpecParse : public ::testing::TestWithParam<SpecCase> {};

TEST_P(ChannelSpecParse, AcceptsWellFormedPositionsOnly) {
    const SpecCase& c = GetParam();
    // Starting from a position that no row of the table yields tests both outcomes: after a
    // success the old entry must be gone rather than added to, and after a refusal it must still
    // be there.
    std::vector<Position> parsed{{'S', 9}};
    std::string error;
    EXPECT_EQ(ParseChannelSpec(c.spec, &parsed, &error), c.ok) << c.spec;
    if (c.ok) {
        EXPECT_EQ(parsed, c.positions);
    } else {
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(parsed, (std::vector<Position>{{'S', 9}})) << "a refused spec changes nothing";
    }
}

// S255 is accepted while S256, S0 and O0 are refused; X and Z do take code 0. Spaces and tabs
// separate positions and may surround them, but a comma may not stand between two. S0002 is
// refused although its value would be 2, so how a number is written counts as well as its value.
INSTANTIATE_TEST_SUITE_P(
    Specs, ChannelSpecParse,
    ::testing::Values(SpecCase{"S2 O3 X0", true, {{'S', 2}, {'O', 3}, {'X', 0}}},
                      SpecCase{"  S255\tO1  ", true, {{'S', 255}, {'O', 1}}},
                      SpecCase{"s2", true, {{'s', 2}}}, // not 'S': an empty position
                      SpecCase{"X5 Z0", true, {{'X', 5}, {'Z', 0}}}, SpecCase{"", false, {}},
                      SpecCase{"   ", false, {}}, SpecCase{"S0", false, {}},
                      SpecCase{"O0", false, {}}, SpecCase{"S256", false, {}},
                      SpecCase{"S", false, {}}, SpecCase{"2S", false, {}},
                      SpecCase{"S2x", false, {}}, SpecCase{"S-1", false, {}},
                      SpecCase{"S2,O3", false, {}}, SpecCase{"S0002", false, {}}));

TEST(ChannelSpecLimits, TakesUpTo240Positions) {
    std::string spec;
    for (int i = 0; i < 240; ++i) {
        spec += "S2 ";
    }
    std::vector<Position> parsed;
    std::string error;
    EXPECT_TRUE(ParseChannelSpec(spec, &parsed, &error));
    EXPECT_EQ(parsed.size(), 240u);
    // The text already ends in a space, so adding O3 makes a well-formed 241st position and leaves
    // only the count as a reason to refuse.
    EXPECT_FALSE(ParseChannelSpec(spec + "O3", &parsed, &error));
    EXPECT_EQ(parsed.size(), 240u);
}

TEST(ChannelListBytes, EmptyPositionWithCodeZeroCannotEndTheList) {
    const std::string bytes = sim::ChannelListBytes({{'S', 2}, {'X', 0}, {'O', 3}});
    // Code 0 goes out as 0xFF, which keeps a zero byte out of the middle of the list. Three
    // positions of two bytes each give the length of 6.
    EXPECT_EQ(bytes, std::string("S\x02X\xFFO\x03", 6));
}

class CardConfig : public CardFixture {
protected:
    // Opens the card, takes the payload of the channel list which that open delivers, and closes
    // again, so each call shows what a fresh open chooses. The card must be closed on entry, since
    // a second open is refused.
    std::string ReportedList() {
        probe.Clear();
        EXPECT_EQ(Open(), 0u);
        auto lists = probe.OfType(DEV_CHANNEL);
        // Closed before the count is checked, so that the early return below does not leave the
        // card open.
        EXPECT_EQ(QV_DeviceIoClose(), 0u);
        if (lists.size() != 1) {
            ADD_FAILURE() << "expected one DEV_CHANNEL, got " << lists.size();
            return {};
        }
        return std::string(lists[0].payload.begin(), lists[0].payload.end());
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a value left set would reach later
        // tests that expect the default.
        unsetenv("PROBIX_SIM");
        CardFixture::TearDown();
    }
};

TEST_F(CardConfig, DefaultIsFourFxsThreeFxoAndOneEmpty) {
    EXPECT_EQ(ReportedList(), std::string("S\x02S\x02S\x02S\x02O\x03O\x03O\x03X\xFF"));
    EXPECT_EQ(bench->ChannelCount(), 8);
}

TEST_F(CardConfig, EnvironmentIsReadAtEachOpenAndTheBenchWins) {
    setenv("PROBIX_SIM", "O3 S4", 1);
    EXPECT_EQ(ReportedList(), std::string("O\x03S\x04"));
    setenv("PROBIX_SIM", "S7", 1);
    EXPECT_EQ(ReportedList(), std::string("S\x07"));
    std::string error;
    // PROBIX_SIM still holds S7 here, so the O9 O9 reported next can only come from the bench.
    ASSERT_TRUE(bench->SetChannels("O9 O9", &error));
    EXPECT_EQ(ReportedList(), std::string("O\x09O\x09"));
}

TEST_F(CardConfig, MalformedEnvironmentFallsBackToTheDefault) {
    setenv("PROBIX_SIM", "S2 Q", 1);
    // The default's eight positions take 16 bytes; keeping the valid S2 and dropping only Q would
    // give 2.
    EXPECT_EQ(ReportedList().size(), 16u);
}

TEST_F(CardConfig, ChannelsSetWhileOpenWaitForTheNextOpen) {
    OpenClean();
    std::string error;
    ASSERT_TRUE(bench->SetChannels("S2", &error));
    EXPECT_EQ(bench->ChannelCount(), 8);
    // A refused list must not displace the S2 already waiting, which the last open reports.
    EXPECT_FALSE(bench->SetChannels("S0", &error));
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    EXPECT_EQ(ReportedList(), std::string("S\x02"));
}

TEST_F(CardConfig, PortKindsFollowTheCardThatIsThere) {
    std::string error;
    ASSERT_TRUE(bench->SetChannels("S2 O3 X0", &error));
    using vardex::PortKind;
    // The third None is the X0 position and the fourth is channel 3, one past the end; the loop
    // also asks for channel -1. Both numbers outside the list must give None.
    const std::vector<PortKind> closed = {PortKind::Fxs, PortKind::Fxo, PortKind::None,
                                          PortKind::None};
    for (int channel = -1; channel < 4; ++channel) {
        const PortKind want = channel < 0 ? PortKind::None : closed[static_cast<size_t>(channel)];
        EXPECT_EQ(bench->GetPortKind(channel), want) << "channel " << channel;
    }
    // Positions set while the card is open are for the next open: the open card keeps its own.
    OpenClean();
    ASSERT_TRUE(bench->SetChannels("O3 S2", &error));
    EXPECT_EQ(bench->GetPortKind(0), PortKind::Fxs);
    EXPECT_EQ(bench->GetPortKind(2), PortKind::None);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    ASSERT_EQ(Open(), 0u);
    EXPECT_EQ(bench->GetPortKind(0), PortKind::Fxo);
    EXPECT_EQ(bench->GetPortKind(1), PortKind::Fxs);
    EXPECT_EQ(bench->GetPortKind(2), PortKind::None);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
}

TEST_F(CardConfig, VersionBytesEndAtAZero) {
    struct Case {
        std::vector<uint8_t> set;
        std::string reported;
    };
    // A zero cuts off what follows it, so 05 00 07 is reported as 05 alone. An empty version still
    // delivers its one event, with an empty payload.
    for (const Case& c :
         {Case{{0x01, 0xAB}, "\x01\xAB"}, Case{{}, ""}, Case{{0x05, 0x00, 0x07}, "\x05"}}) {
        bench->SetVersion(c.set);
        probe.Clear();
        ASSERT_EQ(Open(), 0u);
        auto v = probe.OfType(DEV_VERSION);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(std::string(v[0].payload.begin(), v[0].payload.end()), c.reported);
        ASSERT_EQ(QV_DeviceIoClose(), 0u);
    }
}

} // namespace
