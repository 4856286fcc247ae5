// The line between a port and its far end, and the faults a port can be given: what each does
// to the card's events, and the margins within which the card still hears a telephone's
// digits and a caller's number.
#include "CardSignals.h"

#include <cmath>

namespace {

using namespace cardtest;

constexpr int kPhone = 0;
constexpr int kLine = 4;
constexpr int kEmpty = 7;
const std::string kDigits = "1234567890*#ABCD";

vardex::LineImpairments Line(double loss, double noiseDbm0 = -100, double twist = 0,
                             double offsetHz = 0) {
    vardex::LineImpairments l;
    l.lossDb = loss;
    l.noise = noiseDbm0 > -100 ? vardex::NoiseKind::White : vardex::NoiseKind::None;
    l.noiseDbm0 = noiseDbm0;
    l.twistDb = twist;
    l.offsetHz = offsetHz;
    return l;
}

class Impairment : public CardFixture {
protected:
    // The digits the card hears from the telephone on channel 1 over the line given.
    std::string CardHearsKeypad(const vardex::LineImpairments& line) {
        EXPECT_TRUE(bench->ports->SetImpairments(kPhone, line));
        OpenClean();
        bench->phones->PhoneOffhook(kPhone);
        bench->phones->PhoneDial(kPhone, kDigits);
        bench->card->Advance(3200);
        const std::string heard = probe.Values(RCVDTMF, kPhone);
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
        return heard;
    }
};

// The card's acceptance: twist within 8 dB either way, nothing below -40 dBm0 per tone, each
// tone within 1.5 % of its frequency and none 3.5 % off; each key once. The keypad sends its
// low group at -10 dBm0, so a loss of L puts it at -10-L; the weaker of the two tones is set at
// the level named, and noise 20 dB below it. An offset moves both tones by as many hertz: 10 Hz
// is 1.4 % of 697 Hz, 35 Hz 3.7 % of 941 Hz.
TEST_F(Impairment, TheCardHearsAKeypadWithinItsMarginsOnly) {
    struct Case {
        double twist;
        double weakerDbm0;
        bool noisy;
        double offsetHz;
        bool heard;
    };
    const Case cases[] = {
        {0, -10, false, 0, true},    {6, -25, true, 0, true},     {-6, -25, true, 0, true},
        {10, -25, false, 0, false},  {-10, -25, false, 0, false}, {0, -38, false, 0, true},
        {0, -41, false, 0, false},   {0, -45, false, 0, false},   {8, -10, false, 0, true},
        {-8, -18, false, 0, true},   {8, -25, true, 0, true},     {-8, -25, true, 0, true},
        {0, -10, false, 10, true},   {0, -10, false, -10, true},  {8, -10, false, 10, true},
        {-8, -18, false, -10, true}, {0, -10, false, 35, false},  {0, -10, false, -35, false},
        {0, -40, false, 0, true},    {8, -32, false, 0, true},
    };
    for (const Case& c : cases) {
        const double lowGroup = c.twist >= 0 ? c.weakerDbm0 : c.weakerDbm0 - c.twist;
        const vardex::LineImpairments line =
            Line(-10 - lowGroup, c.noisy ? c.weakerDbm0 - 20 : -100, c.twist, c.offsetHz);
        EXPECT_EQ(CardHearsKeypad(line), c.heard ? kDigits : "")
            << "twist " << c.twist << " dB, weaker tone " << c.weakerDbm0 << " dBm0"
            << (c.noisy ? ", 20 dB over noise" : "") << ", offset " << c.offsetHz << " Hz";
    }
}

// A telephone that says its keys (a voice file of the 16 keys, 80 ms on and 80 ms off, -10
// dBm0 per tone) with their tones off frequency: within 1.5 % every key is read once, a tone
// 3.5 % off is no key.
TEST_F(Impairment, TheCardHearsKeysOffFrequencyWithinOneAndAHalfPercentOnly) {
    struct Case {
        double lowOff; // percent
        double highOff;
        bool heard;
    };
    const Case cases[] = {{1.5, 1.5, true},   {-1.5, -1.5, true}, {1.5, -1.5, true},
                          {-1.5, 1.5, true},  {-3.5, 0, false},   {3.5, 0, false},
                          {0, -3.5, false},   {0, 3.5, false},    {3.5, 1.5, false},
                          {-1.5, -3.5, false}};
    const double rowHz[4] = {697, 770, 852, 941};
    const double columnHz[4] = {1209, 1336, 1477, 1633};
    const std::string keys = "123A456B789C*0#D";
    for (const Case& c : cases) {
        std::vector<int16_t> voice;
        for (const char key : kDigits) {
            const size_t at = keys.find(key);
            const std::vector<int16_t> low =
                signaltest::Sine(rowHz[at / 4] * (1 + c.lowOff / 100), PeakOf(-10), 640);
            const std::vector<int16_t> high =
                signaltest::Sine(columnHz[at % 4] * (1 + c.highOff / 100), PeakOf(-10), 640);
            for (size_t i = 0; i < low.size(); ++i) {
                voice.push_back(static_cast<int16_t>(low[i] + high[i]));
            }
            voice.insert(voice.end(), 640, 0);
        }
        TempWav file("keys-off", voice);
        OpenClean();
        bench->phones->PhoneOffhook(kPhone);
        ASSERT_TRUE(bench->phones->PhoneSay(kPhone, file.Path()));
        bench->card->Advance(3200);
        EXPECT_EQ(probe.Values(RCVDTMF, kPhone), c.heard ? kDigits : "")
            << "low " << c.lowOff << " %, high " << c.highOff << " %";
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
    }
}

// The far ends' receivers hear the card's own digits (-10 dBm0 per tone) over the line, as the
// speaker row hears them on the card's side: on an ideal line (where the two share their
// work), 10 Hz off, and 20 dB down with noise 20 dB below that.
TEST_F(Impairment, TheFarEndsHearTheCardsDigitsOverTheLine) {
    const vardex::LineImpairments lines[] = {Line(0), Line(0, -100, 0, 10), Line(0, -100, 0, -10),
                                             Line(20, -50)};
    for (const vardex::LineImpairments& line : lines) {
        ASSERT_TRUE(bench->ports->SetImpairments(kPhone, line));
        ASSERT_TRUE(bench->ports->SetImpairments(kLine, line));
        OpenClean();
        bench->phones->PhoneOffhook(kPhone);
        ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
        for (const int channel : {kPhone, kLine}) {
            ASSERT_EQ(Send(CMD_SET_DTMF_DETECT, channel, {0x01}), 0u);
            ASSERT_EQ(
                Send(CMD_SEND_DTMF, channel, std::vector<uint8_t>(kDigits.begin(), kDigits.end())),
                0u);
        }
        bench->card->Advance(3200);
        const std::string what =
            "loss " + std::to_string(line.lossDb) + ", offset " + std::to_string(line.offsetHz);
        EXPECT_EQ(bench->phones->PhoneHeardDigits(kPhone), kDigits) << what;
        EXPECT_EQ(bench->lines->LineHeardDigits(kLine), kDigits) << what;
        EXPECT_EQ(probe.Values(RCVDTMF, kPhone), kDigits) << what;
        EXPECT_EQ(probe.Values(RCVDTMF, kLine), kDigits) << what;
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
    }
}

// Noise drowns the digits once it is louder than they are.
TEST_F(Impairment, NoiseAboveTheDigitsHidesThem) {
    EXPECT_EQ(CardHearsKeypad(Line(15, -45)), kDigits);
    EXPECT_NE(CardHearsKeypad(Line(15, -20)), kDigits);
}

// Caller ID (FSK at about -14 dBm0) still decodes 20 dB over white noise, in both directions:
// the telephone the card rings, and the card on a line that rings in. At 0 dB it does not.
TEST_F(Impairment, CallerIdDecodesTwentyDecibelsOverNoise) {
    for (const double noise : {-34.0, -14.0}) {
        const bool decodes = noise < -20;
        ASSERT_TRUE(bench->ports->SetImpairments(kPhone, Line(0, noise)));
        ASSERT_TRUE(bench->ports->SetImpairments(kLine, Line(0, noise)));
        OpenClean();
        ASSERT_EQ(Ring(kPhone, "5551234", "ALICE"), 0u);
        ASSERT_TRUE(bench->lines->LineRing(kLine, "0123456789", "BOB"));
        bench->card->Advance(4000);
        EXPECT_EQ(bench->phones->PhoneCallerNumber(kPhone), decodes ? "5551234" : "") << noise;
        const auto ids = probe.OfType(FXO_CALLERID, kLine);
        if (decodes) {
            ASSERT_EQ(ids.size(), 1u) << noise;
            EXPECT_STREQ(reinterpret_cast<const char*>(ids[0].payload.data()) +
                             CALLERID_NUMBER_OFFSET,
                         "0123456789");
        } else {
            EXPECT_TRUE(ids.empty()) << noise;
        }
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
    }
}

// A loss lowers what each end hears of the other; noise and hum are heard at their level even
// in silence; the line's settings outlive a close and a reopen, and a bench reset ends them.
TEST_F(Impairment, LossAndNoiseReachBothEnds) {
    ASSERT_TRUE(bench->ports->SetImpairments(kPhone, Line(12)));
    vardex::LineImpairments hum;
    hum.noise = vardex::NoiseKind::Hum60;
    hum.noiseDbm0 = -50;
    ASSERT_TRUE(bench->ports->SetImpairments(kLine, hum));
    ASSERT_EQ(Open(), 0u);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    OpenClean();
    ASSERT_EQ(Send(CMD_SET_TONE, kPhone, {TONE_DIAL}), 0u); // 350+440 at -16 dBm0 each
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
    ASSERT_EQ(Send(CMD_SET_TONE, kLine, {TONE_NULL}), 0u);
    bench->phones->PhoneOffhook(kPhone);
    bench->card->Advance(1000);
    EXPECT_NEAR(bench->phones->PhoneHeardLevel(kPhone), -13.0 - 12.0, 0.5);
    // The seized line's dial tone comes with the hum; the exchange hears the hum alone.
    EXPECT_NEAR(bench->lines->LineHeardLevel(kLine), -50.0, 0.5);
    bench->card->Reset();
    EXPECT_EQ(bench->ports->GetImpairments(kPhone), vardex::LineImpairments{});
}

TEST_F(Impairment, SettingsOutOfRangeOrOfTheWrongPortAreRefused) {
    vardex::LineImpairments twist;
    twist.twistDb = 4;
    EXPECT_FALSE(bench->ports->SetImpairments(kLine, twist)) << "an exchange line has no keypad";
    EXPECT_TRUE(bench->ports->SetImpairments(kPhone, twist));
    EXPECT_FALSE(bench->ports->SetImpairments(kEmpty, Line(3)));
    EXPECT_FALSE(bench->ports->SetImpairments(kPhone, Line(61)));
    EXPECT_FALSE(bench->ports->SetImpairments(kPhone, Line(3, 1)));
    twist.twistDb = 2.5;
    EXPECT_FALSE(bench->ports->SetImpairments(kPhone, twist)) << "whole dB only";
    EXPECT_EQ(bench->ports->GetImpairments(kPhone).twistDb, 4.0) << "a refusal changes nothing";
    EXPECT_FALSE(bench->ports->SetFaults(kLine, vardex::kFaultNoRing));
    EXPECT_FALSE(bench->ports->SetFaults(kPhone, vardex::kFaultNoDialTone));
    EXPECT_FALSE(bench->ports->SetFaults(kEmpty, vardex::kFaultDead));
    EXPECT_TRUE(bench->ports->SetFaults(kLine, vardex::kFaultDead | vardex::kFaultWrongCadence));
    EXPECT_EQ(bench->ports->GetFaults(kLine), vardex::kFaultDead | vardex::kFaultWrongCadence);
}

// The tone the card recognises on a seized line, by the line's faults.
TEST_F(Impairment, ABrokenExchangeGivesNoDialToneOrAWrongCadence) {
    struct Case {
        uint32_t fault;
        int tone; // the last TONE event, -1 for none
    };
    const Case cases[] = {
        {0, TONE_DIAL}, {vardex::kFaultNoDialTone, -1}, {vardex::kFaultWrongCadence, -1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(bench->ports->SetFaults(kLine, c.fault));
        OpenClean();
        ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
        bench->card->Advance(4000);
        const std::string tones = probe.Values(TONE, kLine);
        EXPECT_EQ(tones.empty() ? -1 : static_cast<uint8_t>(tones.back()), c.tone) << c.fault;
        if (c.fault == vardex::kFaultWrongCadence) {
            EXPECT_GT(bench->inspection->CaptureLevel(kLine), -40.0)
                << "the tone is there, chopped";
        }
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
    }
}

TEST_F(Impairment, ABrokenTelephoneHearsNoRingOrNoCallerId) {
    ASSERT_TRUE(bench->ports->SetFaults(0, vardex::kFaultNoRing));
    ASSERT_TRUE(bench->ports->SetFaults(1, vardex::kFaultNoCallerId));
    OpenClean();
    ASSERT_EQ(Ring(0, "5551234", "ALICE"), 0u);
    ASSERT_EQ(Ring(1, "5551234", "ALICE"), 0u);
    ASSERT_EQ(Ring(2, "5551234", "ALICE"), 0u);
    bench->card->Advance(4000);
    EXPECT_EQ(bench->phones->GetPhoneState(0), vardex::PhoneState::Idle);
    EXPECT_EQ(bench->phones->GetPhoneState(1), vardex::PhoneState::Ringing);
    EXPECT_EQ(bench->phones->PhoneCallerNumber(1), "");
    EXPECT_EQ(bench->phones->GetPhoneState(2), vardex::PhoneState::Ringing);
    EXPECT_EQ(bench->phones->PhoneCallerNumber(2), "5551234");
}

// A dead port says nothing at all, from the open on, and neither end hears the other; the
// card's own events still come. Its neighbour is untouched.
TEST_F(Impairment, ADeadPortSendsNoEventsAndNoSound) {
    ASSERT_TRUE(bench->ports->SetFaults(kPhone, vardex::kFaultDead));
    ASSERT_EQ(Open(), 0u);
    bench->phones->PhoneOffhook(kPhone);
    bench->phones->PhoneOffhook(1);
    ASSERT_EQ(Send(CMD_SET_TONE, kPhone, {TONE_DIAL}), 0u);
    bench->phones->PhoneDial(kPhone, "123");
    bench->card->Advance(2000);
    size_t own = 0;
    for (const Seen& s : probe.All()) {
        const bool card = s.type == DEV_VERSION || s.type == DEV_CHANNEL || s.type == DEV_AUDIO;
        own += s.channel == kPhone && !card ? 1 : 0;
    }
    EXPECT_EQ(own, 0u);
    EXPECT_EQ(probe.OfType(DEV_AUDIO, kPhone).size(), 1u);
    EXPECT_EQ(probe.OfType(FXS_OFFHOOK, 1).size(), 1u);
    EXPECT_EQ(bench->phones->PhoneHeardLevel(kPhone), -100.0);
    EXPECT_EQ(bench->inspection->CaptureLevel(kPhone), -100.0);
    // Nor does it ring its telephone or seize its line.
    ASSERT_TRUE(bench->ports->SetFaults(kLine, vardex::kFaultDead));
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
    EXPECT_EQ(bench->lines->GetLineState(kLine), vardex::LineState::Idle);
    bench->phones->PhoneHangup(kPhone);
    ASSERT_EQ(Ring(kPhone, "5551234", "ALICE"), 0u);
    bench->card->Advance(100);
    EXPECT_EQ(bench->phones->GetPhoneState(kPhone), vardex::PhoneState::Idle);
    ASSERT_EQ(Send(CMD_STOP_RING, kPhone), 0u);
    // Mended, it speaks again.
    ASSERT_TRUE(bench->ports->SetFaults(kPhone, 0));
    bench->phones->PhoneOffhook(kPhone);
    bench->card->Advance(100);
    EXPECT_EQ(probe.OfType(FXS_OFFHOOK, kPhone).size(), 1u);
}

// About one block in nine goes, in bursts: no PCM events for it, and its sound is lost both ways.
TEST_F(Impairment, APortThatDropsBlocksLosesSomeOfThem) {
    ASSERT_TRUE(bench->ports->SetFaults(kPhone, vardex::kFaultDropBlocks));
    OpenClean();
    ASSERT_EQ(Send(CMD_SET_TONE, kPhone, {TONE_DIAL}), 0u);
    bench->phones->PhoneOffhook(kPhone);
    bench->card->Advance(10000); // 500 blocks
    const size_t in = probe.OfType(PCM_IN, kPhone).size();
    EXPECT_GT(in, 400u);
    EXPECT_LT(in, 480u);
    EXPECT_EQ(probe.OfType(PCM_OUT, kPhone).size(), in);
    EXPECT_EQ(probe.OfType(PCM_IN, 1).size(), 500u);
    const double heard = bench->phones->PhoneHeardLevel(kPhone);
    EXPECT_LT(heard, -13.1);
    EXPECT_GT(heard, -14.5);
}

} // namespace
