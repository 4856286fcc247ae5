// What the bench measures of the audio: the level a telephone or a line heard and the level
// the card captured over the last second, and the tone a telephone recognises.
#include "CardSignals.h"

#include "CaseNames.h"
#include "dsp/Tones.h"

namespace {

using namespace cardtest;

constexpr int kFxs = 0;
constexpr int kFxo = 4;
constexpr int kEmpty = 7;
constexpr uint8_t kUsa = 69;
constexpr uint8_t kUk = 68;

struct GainCase {
    uint8_t gainByte;
    double dbm0; // of a -13 dBm0 tone after the gain
};

const GainCase kGains[] = {
    {50, -13.0}, {100, -1.0}, {0, -25.0}, {75, -7.0}, {0x80 | 50, -100.0},
};

TEST_F(CardFixture, TelephoneHearsTheLevelOfTheCardsTone) {
    for (const GainCase& g : kGains) {
        OpenClean();
        bench->phones->PhoneOffhook(kFxs);
        ASSERT_EQ(Send(CMD_SET_SPK_GAIN, kFxs, {g.gainByte}), 0u);
        ASSERT_EQ(Send(CMD_SET_TONE, kFxs, {TONE_DIAL}), 0u); // 425 Hz steady, -13 dBm0
        bench->card->Advance(1500);
        if (g.dbm0 <= -100) {
            EXPECT_EQ(bench->phones->PhoneHeardLevel(kFxs), -100.0);
        } else {
            EXPECT_NEAR(bench->phones->PhoneHeardLevel(kFxs), g.dbm0, 0.5) << int(g.gainByte);
        }
        ASSERT_EQ(QV_DeviceIoClose(), 0u);
    }
}

TEST_F(CardFixture, LineHearsTheLevelOfTheCardsTone) {
    OpenClean();
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kFxo), 0u);
    bench->card->Advance(1000);
    EXPECT_EQ(bench->lines->LineHeardLevel(kFxo), -100.0); // the card sends nothing yet
    ASSERT_EQ(Send(CMD_SET_TONE, kFxo, {TONE_DIAL}), 0u);
    bench->card->Advance(1500);
    EXPECT_NEAR(bench->lines->LineHeardLevel(kFxo), -13.0, 0.5);
    ASSERT_EQ(Send(CMD_SET_TONE, kFxo, {TONE_NULL}), 0u);
    bench->card->Advance(1000);
    EXPECT_EQ(bench->lines->LineHeardLevel(kFxo), -100.0);
}

// The card captures a telephone's voice at its level through the microphone gain.
TEST_F(CardFixture, CaptureLevelFollowsTheVoiceAndTheMicrophoneGain) {
    TempWav voice("voice", Sine(1000, PeakOf(-13), 3.0));
    for (const GainCase& g : kGains) {
        OpenClean();
        ASSERT_EQ(Send(CMD_SET_MIC_GAIN, kFxs, {g.gainByte}), 0u);
        bench->phones->PhoneOffhook(kFxs);
        ASSERT_TRUE(bench->phones->PhoneSay(kFxs, voice.Path()));
        bench->card->Advance(1500);
        if (g.dbm0 <= -100) {
            EXPECT_EQ(bench->inspection->CaptureLevel(kFxs), -100.0);
        } else {
            EXPECT_NEAR(bench->inspection->CaptureLevel(kFxs), g.dbm0, 0.5) << int(g.gainByte);
        }
        ASSERT_EQ(QV_DeviceIoClose(), 0u);
    }
}

// Each open starts the meters from silence; channels without a port read silence.
TEST_F(CardFixture, MetersStartSilentAtEachOpen) {
    OpenClean();
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kFxo), 0u); // the exchange's dial tone is captured
    ASSERT_EQ(Send(CMD_SET_TONE, kFxs, {TONE_DIAL}), 0u);
    bench->card->Advance(1000);
    EXPECT_GT(bench->inspection->CaptureLevel(kFxo), -20.0);
    EXPECT_GT(bench->phones->PhoneHeardLevel(kFxs), -20.0);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    OpenClean();
    EXPECT_EQ(bench->inspection->CaptureLevel(kFxo), -100.0);
    EXPECT_EQ(bench->phones->PhoneHeardLevel(kFxs), -100.0);
    EXPECT_EQ(bench->inspection->CaptureLevel(kEmpty), -100.0);
    EXPECT_EQ(bench->inspection->CaptureLevel(99), -100.0);
    EXPECT_EQ(bench->phones->PhoneHeardLevel(kFxo), -100.0);
    EXPECT_EQ(bench->lines->LineHeardLevel(kFxs), -100.0);
}

struct CountryTone {
    uint8_t country;
    uint8_t code;
    const char* heard;
};

class RecognisedTone : public CardFixture, public ::testing::WithParamInterface<CountryTone> {};

// Busy and congestion differ only in their cadence in both countries, and the two countries'
// cadences differ: the telephone tells each apart with the tones of the country opened.
TEST_P(RecognisedTone, IsTheToneOfTheOpenCountry) {
    const CountryTone c = GetParam();
    OpenClean(c.country);
    bench->phones->PhoneOffhook(kFxs);
    ASSERT_EQ(Send(CMD_SET_TONE, kFxs, {c.code}), 0u);
    bench->card->Advance(12000);
    EXPECT_EQ(bench->phones->PhoneHeardTone(kFxs), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    UsaAndUk, RecognisedTone,
    ::testing::Values(CountryTone{kUsa, TONE_DIAL, "dial"}, CountryTone{kUsa, TONE_BUSY, "busy"},
                      CountryTone{kUsa, TONE_RINGBACK, "ringback"},
                      CountryTone{kUsa, TONE_CONGESTION, "congestion"},
                      CountryTone{kUsa, TONE_NULL, ""}, CountryTone{kUk, TONE_DIAL, "dial"},
                      CountryTone{kUk, TONE_BUSY, "busy"},
                      CountryTone{kUk, TONE_RINGBACK, "ringback"},
                      CountryTone{kUk, TONE_CONGESTION, "congestion"},
                      CountryTone{kUk, TONE_NULL, ""}),
    probix::test::NameBy([](const CountryTone& c) {
        return std::string(c.country == kUsa ? "usa " : "uk ") + std::to_string(c.code);
    }));

// The other country's busy tone is no tone here (UK busy is 400 Hz; USA's is 480 + 620 Hz).
TEST_F(CardFixture, AnotherCountrysToneIsNoTone) {
    ASSERT_NE(sim::ToneOf(kUsa, TONE_BUSY)->freq1, sim::ToneOf(kUk, TONE_BUSY)->freq1);
    TempWav usaBusy("busy", [] {
        std::vector<int16_t> x;
        for (int cycle = 0; cycle < 6; ++cycle) {
            const auto on = Sine(480, PeakOf(-16), 0.5);
            for (size_t i = 0; i < on.size(); ++i) {
                x.push_back(static_cast<int16_t>(
                    on[i] +
                    PeakOf(-16) * std::sin(2 * M_PI * 620 * static_cast<double>(i) / 8000)));
            }
            x.insert(x.end(), 4000, 0);
        }
        return x;
    }());
    ASSERT_EQ(Open(kUk), 0u);
    bench->phones->PhoneOffhook(kFxs);
    CVardexAudio* audio = AudioOf(probe, kFxs);
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->LoadWaveFile(usaBusy.CPath()), 0);
    ASSERT_NE(audio->Play(), 0);
    bench->card->Advance(5000);
    EXPECT_EQ(bench->phones->PhoneHeardTone(kFxs), "");
}

// Speech and music are no tone, whatever their level.
TEST_F(CardFixture, SpeechAndMusicAreNoTone) {
    TempWav speech("speech", SpeechLike(6.0));
    TempWav tune("tune", Tune(6.0));
    for (TempWav* file : {&speech, &tune}) {
        ASSERT_EQ(Open(kUsa), 0u);
        bench->phones->PhoneOffhook(kFxs);
        CVardexAudio* audio = AudioOf(probe, kFxs);
        ASSERT_NE(audio, nullptr);
        ASSERT_NE(audio->LoadWaveFile(file->CPath()), 0);
        ASSERT_NE(audio->Play(), 0);
        for (int second = 0; second < 6; ++second) {
            bench->card->Advance(1000);
            EXPECT_EQ(bench->phones->PhoneHeardTone(kFxs), "") << file->Path() << " at " << second;
        }
        EXPECT_GT(bench->phones->PhoneHeardLevel(kFxs), -30.0);
        ASSERT_EQ(QV_DeviceIoClose(), 0u);
        probe.Clear();
    }
}

} // namespace
