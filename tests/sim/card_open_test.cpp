// Opening and closing the card: statuses, the one-shot statuses of the bench, and the
// events every successful open delivers.
#include "card_probe.h"

#include "CaseNames.h"
#include <set>

namespace {

using cardtest::CardFixture;
using cardtest::EventProbe;
using cardtest::Params;

// One way to call the open wrongly. The null flags replace a pointer at the call, while `params`
// keeps its defaults in those rows, so that each row has a single fault and `status` can be tied
// to it.
struct BadOpen {
    const char* what;
    bool nullCallback;
    bool nullParams;
    OpenParams params;
    uint32_t status;
};

// CardFixture is itself a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CardOpenRefused : public CardFixture, public ::testing::WithParamInterface<BadOpen> {};

TEST_P(CardOpenRefused, ReturnsItsStatusAndStaysClosed) {
    BadOpen c = GetParam();
    const uint32_t status = QV_DeviceIoOpen(c.nullCallback ? nullptr : &EventProbe::Callback,
                                            &probe, c.nullParams ? nullptr : &c.params);
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_FALSE(bench->card->IsOpen());
    // Status 5 is what a close gives when nothing is open, so the refused open left nothing half
    // done. The clock then moves on to let out any event it might have queued before the probe is
    // checked.
    EXPECT_EQ(QV_DeviceIoClose(), 5u);
    bench->card->Advance(100);
    EXPECT_TRUE(probe.All().empty());
}

// A null pointer gives 1, a wrong mode 3, and a country or block size out of range 6. Country 71
// is the first number past the highest one opened in the next test.
INSTANTIATE_TEST_SUITE_P(Params, CardOpenRefused,
                         ::testing::Values(BadOpen{"no callback", true, false, Params(), 1},
                                           BadOpen{"no params", false, true, Params(), 1},
                                           BadOpen{"mode 0", false, false, Params(0, 0), 3},
                                           BadOpen{"mode 2", false, false, Params(0, 2), 3},
                                           BadOpen{"country 71", false, false, Params(71), 6},
                                           BadOpen{"no country (255)", false, false, Params(255),
                                                   6},
                                           BadOpen{"block 320", false, false, Params(0, 1, 320), 6},
                                           BadOpen{"block 0", false, false, Params(0, 1, 0), 6}),
                         probix::test::NameBy([](const BadOpen& c) { return c.what; }));

TEST_F(CardFixture, EveryCountryOfTheListOpens) {
    // The two ends of the range and one value between them. Each open needs its close, or the next
    // one would return 9 for busy.
    for (uint8_t country : {0, 35, 70}) {
        EXPECT_EQ(Open(country), 0u) << int(country);
        EXPECT_EQ(QV_DeviceIoClose(), 0u);
    }
}

TEST_F(CardFixture, SecondOpenIsBusyAndCloseWithoutOpenIsRefused) {
    EXPECT_EQ(QV_DeviceIoClose(), 5u);
    ASSERT_EQ(Open(), 0u);
    // The refused open must not disturb the first or be counted: the card stays open, one close
    // ends it, and the next close gets 5.
    EXPECT_EQ(Open(), 9u);
    EXPECT_TRUE(bench->card->IsOpen());
    EXPECT_EQ(QV_DeviceIoClose(), 0u);
    EXPECT_EQ(QV_DeviceIoClose(), 5u);
    EXPECT_FALSE(bench->card->IsOpen());
}

// A status set on the bench answers the next call in place of the real work. The open that returns
// 7 leaves the card closed and the close that returns 6 leaves it open; repeating either call then
// succeeds. The probe is checked before the second open, which delivers events of its own.
TEST_F(CardFixture, OneShotStatusesApplyOnceAndChangeNothing) {
    bench->card->SetOpenStatus(7);
    EXPECT_EQ(Open(), 7u);
    EXPECT_FALSE(bench->card->IsOpen());
    EXPECT_TRUE(probe.All().empty());
    ASSERT_EQ(Open(), 0u);
    bench->card->SetCloseStatus(6);
    EXPECT_EQ(QV_DeviceIoClose(), 6u);
    EXPECT_TRUE(bench->card->IsOpen());
    EXPECT_EQ(QV_DeviceIoClose(), 0u);
    // A value with the top bit set must come back unchanged, not be taken for a negative number.
    bench->card->SetOpenStatus(0x80000000u);
    EXPECT_EQ(Open(), 0x80000000u);
}

TEST_F(CardFixture, OpenDeliversVersionChannelsAudioThenLineStates) {
    std::string error;
    ASSERT_TRUE(bench->card->SetChannels("S2 O3 X0 S4", &error));
    // Lifted before the open, so that the open itself has to report it, as the last event below.
    ASSERT_EQ(bench->phones->PhoneOffhook(3), true);
    ASSERT_EQ(Open(), 0u); // in virtual time the open's events are out when it returns
    const auto seen = probe.All();
    // Version and channel list, then one audio object and one line state for each of the three
    // positions in use. The empty position 2 gets neither, but still counts in the numbering: S4
    // stays channel 3.
    ASSERT_EQ(seen.size(), 2u + 3u + 3u);
    EXPECT_EQ(seen[0].type, DEV_VERSION);
    EXPECT_EQ(seen[0].payload, (std::vector<uint8_t>{0x01, 0x02}));
    EXPECT_EQ(seen[1].type, DEV_CHANNEL);
    std::set<uintptr_t> objects;
    const uint16_t audioChannels[] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[2 + i].type, DEV_AUDIO);
        EXPECT_EQ(seen[2 + i].channel, audioChannels[i]);
        EXPECT_NE(seen[2 + i].value, 0u);
        objects.insert(seen[2 + i].value);
    }
    EXPECT_EQ(objects.size(), 3u) << "one audio object per channel";
    EXPECT_EQ(seen[5].type, LINE);
    EXPECT_EQ(seen[5].channel, 0);
    EXPECT_EQ(seen[5].value, LINE_HANGUP);
    EXPECT_EQ(seen[6].type, LINE);
    EXPECT_EQ(seen[6].channel, 1);
    EXPECT_EQ(seen[6].value, LINE_HANGUP);
    EXPECT_EQ(seen[7].type, FXS_OFFHOOK) << "a telephone already off-hook";
    EXPECT_EQ(seen[7].channel, 3);
}

TEST_F(CardFixture, ReopenHandsOverTheSameAudioObjects) {
    ASSERT_EQ(Open(), 0u);
    // A copy, so clearing the probe before the second open leaves these values to compare with.
    // Seven is the default's four S and three O positions; the empty one has no audio object.
    const auto first = probe.OfType(DEV_AUDIO);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    probe.Clear();
    ASSERT_EQ(Open(), 0u);
    const auto second = probe.OfType(DEV_AUDIO);
    ASSERT_EQ(first.size(), 7u);
    ASSERT_EQ(second.size(), 7u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].value, second[i].value);
    }
}

TEST_F(CardFixture, LineStatesAtOpenFollowTheExchange) {
    bench->lines->LineUnready(4);
    ASSERT_TRUE(bench->lines->LineRing(5, "100", "A"));
    ASSERT_EQ(Open(), 0u);
    EXPECT_EQ(probe.Values(LINE, 4), std::string(1, LINE_UNREADY));
    EXPECT_EQ(probe.Values(LINE, 5), std::string(1, LINE_RINGING));
    EXPECT_EQ(probe.Values(LINE, 6), std::string(1, LINE_HANGUP));
    EXPECT_TRUE(probe.OfType(LINE, 7).empty()) << "an empty position has no line";
}

TEST_F(CardFixture, NothingIsDeliveredAfterClose) {
    OpenClean();
    // The clock does not move between lifting the telephone and the close, so anything still
    // queued for it must be dropped rather than come out during the later Advance. An event
    // injected into the closed card is refused as well.
    bench->phones->PhoneOffhook(0);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    bench->card->Advance(200);
    EXPECT_FALSE(bench->card->InjectEvent(MakeEventWord(WARNING, 0), 1));
    EXPECT_TRUE(probe.All().empty());
}

TEST_F(CardFixture, ResetClosesEvenWithACloseStatusPending) {
    ASSERT_EQ(Open(), 0u);
    // With this pending, an ordinary close would return 6 and leave the card open. Reset must
    // close it regardless, and the close after it gets 5, not the pending 6.
    bench->card->SetCloseStatus(6);
    bench->card->Reset();
    EXPECT_FALSE(bench->card->IsOpen());
    EXPECT_EQ(QV_DeviceIoClose(), 5u);
}

} // namespace
