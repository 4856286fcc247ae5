// What the bench window reads of the card: each block's levels, published without the card's
// lock, and one copy of every port's state with the ring's cadence as it goes.
#include "CardSignals.h"

namespace {

using namespace cardtest;

constexpr int kFxs = 0;
constexpr int kFxs2 = 1;
constexpr int kFxo = 4;
constexpr int kEmpty = 7;

// The block levels agree with the bench's one-second means on a steady signal, both ways, and
// go to silence when the card closes.
TEST_F(CardFixture, BlockLevelsFollowWhatThePortSendsAndReceives) {
    TempWav voice("voice", Sine(1000, PeakOf(-20), 3.0));
    OpenClean();
    EXPECT_EQ(bench->inspection->GetPortLevels(kFxs).receivedDbm0, -100.0F);
    bench->phones->PhoneOffhook(kFxs);
    ASSERT_EQ(Send(CMD_SET_TONE, kFxs, {TONE_DIAL}), 0u); // -13 dBm0 to the telephone
    bench->phones->PhoneOffhook(kFxs2);
    ASSERT_TRUE(bench->phones->PhoneSay(kFxs2, voice.Path()));
    bench->card->Advance(1500);
    const vardex::PortLevels one = bench->inspection->GetPortLevels(kFxs);
    EXPECT_NEAR(one.receivedDbm0, bench->phones->PhoneHeardLevel(kFxs), 0.5);
    EXPECT_NEAR(one.receivedDbm0, -13.0, 0.5);
    EXPECT_EQ(one.sentDbm0, -100.0F);
    const vardex::PortLevels two = bench->inspection->GetPortLevels(kFxs2);
    EXPECT_NEAR(two.sentDbm0, -20.0, 0.5);
    EXPECT_EQ(two.receivedDbm0, -100.0F);
    EXPECT_EQ(bench->inspection->GetPortLevels(kEmpty).sentDbm0, -100.0F);
    EXPECT_EQ(bench->inspection->GetPortLevels(-1).sentDbm0, -100.0F);
    EXPECT_EQ(bench->inspection->GetPortLevels(240).sentDbm0, -100.0F);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    EXPECT_EQ(bench->inspection->GetPortLevels(kFxs).receivedDbm0, -100.0F);
    EXPECT_EQ(bench->inspection->GetPortLevels(kFxs2).sentDbm0, -100.0F);
}

// The bell follows the cadence: on for its ring, off in the pause.
TEST_F(CardFixture, PortViewShowsTheBellWithTheCadence) {
    OpenClean();
    ASSERT_EQ(Ring(kFxs, "5551234", "Bench"), 0u); // 1000 on, 4000 off
    bench->card->Advance(500);
    std::vector<vardex::PortView> v = bench->inspection->GetPortViews(kFxs, 1);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].kind, vardex::PortKind::Fxs);
    EXPECT_EQ(v[0].phone, vardex::PhoneState::Ringing);
    EXPECT_TRUE(v[0].ringOn);
    bench->card->Advance(1000);
    v = bench->inspection->GetPortViews(kFxs, 1);
    EXPECT_EQ(v[0].phone, vardex::PhoneState::Ringing);
    EXPECT_FALSE(v[0].ringOn);
    bench->card->Advance(2000);
    EXPECT_EQ(bench->inspection->GetPortViews(kFxs, 1)[0].callerNumber, "5551234");
    EXPECT_EQ(bench->inspection->GetPortViews(kFxs, 1)[0].callerName, "Bench");
    bench->card->Advance(2000); // the second ring
    EXPECT_TRUE(bench->inspection->GetPortViews(kFxs, 1)[0].ringOn);
}

// A line's view: its ring current, the card's tone on it once seized, and positions beyond the
// card read as no port.
TEST_F(CardFixture, PortViewShowsTheLineAndItsTone) {
    OpenClean();
    ASSERT_TRUE(bench->lines->LineRing(kFxo, "5550000", "Far"));
    bench->card->Advance(1000);
    std::vector<vardex::PortView> v = bench->inspection->GetPortViews(kFxo, 1);
    EXPECT_EQ(v[0].kind, vardex::PortKind::Fxo);
    EXPECT_EQ(v[0].line, vardex::LineState::Ringing);
    EXPECT_TRUE(v[0].ringOn);
    bench->card->Advance(1500);
    EXPECT_FALSE(bench->inspection->GetPortViews(kFxo, 1)[0].ringOn);
    ASSERT_TRUE(bench->lines->LineStop(kFxo));
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kFxo), 0u); // the exchange's dial tone
    bench->card->Advance(3000);
    v = bench->inspection->GetPortViews(kFxo, 1);
    EXPECT_EQ(v[0].line, vardex::LineState::Seized);
    EXPECT_EQ(v[0].tone, "dial");
    const std::vector<vardex::PortView> all = bench->inspection->GetPortViews(6, 4);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].kind, vardex::PortKind::Fxo);
    EXPECT_EQ(all[1].kind, vardex::PortKind::None); // the empty position
    EXPECT_EQ(all[2].kind, vardex::PortKind::None); // beyond the card
}

} // namespace
