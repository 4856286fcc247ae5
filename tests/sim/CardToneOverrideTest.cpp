// A country's tones replaced from the bench: taken while the card is closed, used at the next
// open by the exchange and by the card's recogniser, and the built-in table back on a reset.
#include "CardProbe.h"

namespace {

using namespace cardtest;

constexpr int kLine = 4;
constexpr uint8_t kUsa = 69;

TEST_F(CardFixture, ACountrysToneReplacedIsTheOneTheLineGivesAndTheCardKnows) {
    vardex::ToneSpec dial;
    ASSERT_TRUE(bench->card->GetCountryTone("USA", TONE_DIAL, &dial));
    EXPECT_EQ(dial.freq1, 350);
    EXPECT_EQ(dial.freq2, 440);
    vardex::ToneSpec single = dial;
    single.freq1 = 600;
    single.freq2 = 0;
    single.level1Dbm0 = -20;
    single.cadenceMs[0] = 400;
    single.cadenceMs[1] = 400;
    ASSERT_TRUE(bench->card->SetCountryTone("USA", TONE_DIAL, single));
    OpenClean(kUsa);
    EXPECT_FALSE(bench->card->SetCountryTone("USA", TONE_DIAL, dial)) << "not while open";
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
    bench->card->Advance(4000);
    const std::string tones = probe.Values(TONE, kLine);
    ASSERT_FALSE(tones.empty());
    EXPECT_EQ(static_cast<uint8_t>(tones.back()), TONE_DIAL);
    // -20 dBm0, on for 400 to 600 ms of the last second.
    EXPECT_NEAR(bench->inspection->CaptureLevel(kLine), -23.1, 1.0);
    bench->card->Reset();
    ASSERT_TRUE(bench->card->GetCountryTone("USA", TONE_DIAL, &dial));
    EXPECT_EQ(dial.freq1, 350) << "a reset restores the table";
}

TEST_F(CardFixture, ToneOverridesOutOfRangeAreRefused) {
    vardex::ToneSpec t;
    ASSERT_TRUE(bench->card->GetCountryTone("GERMANY", TONE_BUSY, &t));
    vardex::ToneSpec bad = t;
    bad.freq1 = 4000;
    EXPECT_FALSE(bench->card->SetCountryTone("GERMANY", TONE_BUSY, bad));
    bad = t;
    bad.modulationHz = 25;
    bad.modulationDepth = 0;
    EXPECT_FALSE(bench->card->SetCountryTone("GERMANY", TONE_BUSY, bad));
    bad = t;
    bad.level1Dbm0 = 3;
    EXPECT_FALSE(bench->card->SetCountryTone("GERMANY", TONE_BUSY, bad));
    EXPECT_FALSE(bench->card->SetCountryTone("ATLANTIS", TONE_BUSY, t));
    EXPECT_FALSE(bench->card->SetCountryTone("GERMANY", 5, t));
    vardex::ToneSpec now;
    ASSERT_TRUE(bench->card->GetCountryTone("GERMANY", TONE_BUSY, &now));
    EXPECT_EQ(now.freq1, t.freq1);
    EXPECT_EQ(now.level1Dbm0, t.level1Dbm0);
}

} // namespace
