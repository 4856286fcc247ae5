// Telephones on FXS channels: hook, flash, dialling heard by the card's detector, ringing
// with caller ID, and what the telephone hears of the card.
#include "CardProbe.h"

#include "CaseNames.h"
#include "card/RingSchedule.h"

namespace {

using cardtest::CardFixture;

// Six actions give three events: the repeated off-hook succeeds silently, and the flash and the
// dialling after the hang-up are refused. Signalling must list the three in the order in which
// they happened.
TEST_F(CardFixture, HookChangesReportOnceEach) {
    OpenClean();
    EXPECT_TRUE(bench->phones->PhoneOffhook(0));
    EXPECT_TRUE(bench->phones->PhoneOffhook(0)); // already off-hook: no second event
    EXPECT_EQ(bench->phones->GetPhoneState(0), vardex::PhoneState::Offhook);
    EXPECT_TRUE(bench->phones->PhoneFlash(0));
    EXPECT_TRUE(bench->phones->PhoneHangup(0));
    EXPECT_FALSE(bench->phones->PhoneFlash(0)) << "an on-hook telephone cannot flash";
    EXPECT_FALSE(bench->phones->PhoneDial(0, "1")) << "nor dial";
    bench->card->Advance(0);
    const auto seen = probe.Signalling();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, FXS_OFFHOOK);
    EXPECT_EQ(seen[1].type, FXS_HOOKFLASH);
    EXPECT_EQ(seen[2].type, FXS_HANGUP);
    for (const auto& s : seen) {
        EXPECT_EQ(s.channel, 0);
    }
}

TEST_F(CardFixture, TelephoneActionsNeedAnFxsPosition) {
    OpenClean();
    for (int ch : {4, 7, 8, -1}) {
        EXPECT_FALSE(bench->phones->PhoneOffhook(ch)) << ch;
        EXPECT_FALSE(bench->phones->PhoneDial(ch, "1")) << ch;
        EXPECT_FALSE(bench->phones->PhoneSay(ch, "/nonexistent.wav")) << ch;
    }
    // The opposite mistake: a call from the exchange to a telephone's channel is refused as well.
    EXPECT_FALSE(bench->lines->LineRing(0, "1", "A"));
    bench->card->Advance(0);
    EXPECT_TRUE(probe.Signalling().empty());
}

// Bit 0x10 turns on detection of what the telephone sends, bit 0x01 of what the card sends to it.
// The second field is what the detector should report after the telephone dials "*3#".
struct DetectCase {
    uint8_t flags;
    const char* received;
};

// Deriving from both bases gives each flag value its own test with a fresh fixture.
class DialledDigits : public CardFixture, public ::testing::WithParamInterface<DetectCase> {};

TEST_P(DialledDigits, ReachTheDetectorWhenTheMicrophoneRowIsOn) {
    const DetectCase c = GetParam();
    OpenClean();
    ASSERT_EQ(Send(CMD_SET_DTMF_DETECT, 0, {c.flags}), 0u);
    bench->phones->PhoneOffhook(0);
    // Dialling must be seen to succeed, since an on-hook telephone refuses it. Otherwise the cases
    // that expect an empty string would pass with nothing dialled.
    ASSERT_TRUE(bench->phones->PhoneDial(0, "*3#"));
    bench->card->Advance(1000);
    EXPECT_EQ(probe.Values(RCVDTMF, 0), c.received);
}

INSTANTIATE_TEST_SUITE_P(Flags, DialledDigits,
                         ::testing::Values(DetectCase{0x10, "*3#"}, DetectCase{0x11, "*3#"},
                                           DetectCase{0x01, ""}, DetectCase{0x00, ""}),
                         probix::test::NameBy([](const DetectCase& c) {
                             // The label is decimal, so 0x10 appears as "flags 16" and 0x11 as
                             // "flags 17".
                             return "flags " + std::to_string(c.flags);
                         }));

TEST_F(CardFixture, DigitsComeAfterTheOffhookAndInDialledOrder) {
    OpenClean();
    bench->phones->PhoneOffhook(2);
    bench->phones->PhoneDial(2, "0123456789");
    // Dialled while the first ten digits are still waiting, as the clock hasn't moved. The new
    // digits must queue behind them and not replace them. All sixteen have to fit into the 3000 ms
    // below, which is under 188 ms for each.
    bench->phones->PhoneDial(2, "ABCD*#");
    bench->card->Advance(3000);
    const auto seen = probe.Signalling();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].type, FXS_OFFHOOK);
    EXPECT_EQ(probe.Values(RCVDTMF, 2), "0123456789ABCD*#");
}

TEST_F(CardFixture, SentDigitsReportAsTheyLeaveAndTheTelephoneHearsThem) {
    OpenClean();
    bench->phones->PhoneOffhook(1);
    // Of these four characters the x is dropped and the a is sent as A, which gives the "9#A"
    // expected below.
    ASSERT_EQ(Send(CMD_SEND_DTMF, 1, {'9', '#', 'x', 'a'}), 0u);
    // A digit is reported when it has finished and not when it starts, so SNDDTMF is still empty
    // here.
    bench->card->Advance(80); // the first digit is still sounding
    EXPECT_EQ(probe.Values(SNDDTMF, 1), "");
    bench->card->Advance(1000);
    EXPECT_EQ(probe.Values(SNDDTMF, 1), "9#A") << "non-DTMF characters are skipped";
    EXPECT_EQ(bench->phones->PhoneHeardDigits(1), "9#A");
    EXPECT_EQ(probe.Values(RCVDTMF, 1), "") << "the speaker row is not detected by default";
}

// The telephone stays on its hook throughout: speaker row detection works on the card's own output
// and needs nobody to answer.
TEST_F(CardFixture, SpeakerRowDetectionHearsWhatTheChannelSends) {
    OpenClean();
    ASSERT_EQ(Send(CMD_SET_DTMF_DETECT, 1, {0x01}), 0u);
    ASSERT_EQ(Send(CMD_SEND_DTMF, 1, {'4', '2'}), 0u);
    bench->card->Advance(1000);
    EXPECT_EQ(probe.Values(RCVDTMF, 1), "42");
}

// The code goes to the card as a plain number, and the name is the text PhoneHeardTone returns for
// it. Code 0 switches the tone off, hence its empty name.
struct HeardTone {
    uint8_t code;
    const char* name;
};

class TelephoneHearsTone : public CardFixture, public ::testing::WithParamInterface<HeardTone> {};

TEST_P(TelephoneHearsTone, OfTheCardsToneGenerator) {
    const HeardTone c = GetParam();
    OpenClean();
    bench->phones->PhoneOffhook(0);
    ASSERT_EQ(Send(CMD_SET_TONE, 0, {c.code}), 0u);
    bench->card->Advance(12000); // two cycles of the slowest cadence
    EXPECT_EQ(bench->phones->PhoneHeardTone(0), c.name);
}

INSTANTIATE_TEST_SUITE_P(Tones, TelephoneHearsTone,
                         ::testing::Values(HeardTone{0, ""}, HeardTone{1, "dial"},
                                           HeardTone{2, "busy"}, HeardTone{3, "ringback"},
                                           HeardTone{4, "congestion"}),
                         probix::test::NameBy([](const HeardTone& c) {
                             // Code 0 has an empty name, so it is labelled "code 0 none"; code 2
                             // becomes "code 2 busy".
                             return "code " + std::to_string(c.code) + " " +
                                    (*c.name ? c.name : "none");
                         }));

class Ringing : public CardFixture {
protected:
    // Sets ring and pause lengths in milliseconds for channel 0 only, so call it after the open
    // and before Ring. Unused pairs stay zero: SetCadence(3000, 4000) gives rings {3000, 0, 0} and
    // pauses {4000, 0, 0}. It returns void because ASSERT_EQ requires that.
    void SetCadence(uint16_t r1, uint16_t p1, uint16_t r2 = 0, uint16_t p2 = 0) {
        sim::RingCadence c;
        c.ring = {r1, r2, 0};
        c.pause = {p1, p2, 0};
        const auto bytes = sim::EncodeRingCadence(c);
        ASSERT_EQ(Send(CMD_SET_RING_CADENCE, 0, {bytes.begin(), bytes.end()}), 0u);
    }
};

TEST_F(Ringing, RingsWithoutLineEventsAndSendsCallerIdInTheFirstPause) {
    OpenClean();
    ASSERT_EQ(Ring(0, "5551234", "ALICE"), 0u);
    EXPECT_EQ(bench->phones->GetPhoneState(0), vardex::PhoneState::Ringing);
    bench->card->Advance(1000); // the first ring: no caller ID yet
    EXPECT_EQ(bench->phones->PhoneCallerNumber(0), "");
    bench->card->Advance(3000);
    EXPECT_EQ(bench->phones->PhoneCallerNumber(0), "5551234");
    EXPECT_EQ(bench->phones->PhoneCallerName(0), "ALICE");
    // Sending the caller ID doesn't end the ringing; the telephone still counts as ringing during
    // the pause.
    EXPECT_EQ(bench->phones->GetPhoneState(0), vardex::PhoneState::Ringing);
    EXPECT_TRUE(probe.Signalling().empty()) << "a rung telephone reports no LINE event";
}

TEST_F(Ringing, AnsweringStopsIt) {
    OpenClean();
    // One cycle lasts 400 + 200 + 400 + 2000 = 3000 ms. The answer at 500 ms therefore falls into
    // the short pause between 400 and 600 ms, when the bell is silent.
    SetCadence(400, 200, 400, 2000);
    ASSERT_EQ(Ring(0, "1", "B"), 0u);
    bench->card->Advance(500);
    bench->phones->PhoneOffhook(0);
    bench->card->Advance(20);
    EXPECT_EQ(bench->phones->GetPhoneState(0), vardex::PhoneState::Offhook);
    EXPECT_EQ(probe.Values(FXS_OFFHOOK, 0).size(), 1u);
    bench->phones->PhoneHangup(0);
    // Longer than a whole 3000 ms cycle, so ringing that had merely been paused by the answer
    // would have had time to start again.
    bench->card->Advance(5000);
    EXPECT_EQ(bench->phones->GetPhoneState(0), vardex::PhoneState::Idle)
        << "ringing ended with the answer";
}

TEST_F(Ringing, StopRingEndsItAndAnOffhookTelephoneCannotBeRung) {
    OpenClean();
    ASSERT_EQ(Ring(0, "1", "B"), 0u);
    bench->card->Advance(200);
    ASSERT_EQ(Send(CMD_STOP_RING, 0), 0u);
    // Read without advancing the clock: the telephone must be idle as soon as the command returns.
    EXPECT_EQ(bench->phones->GetPhoneState(0), vardex::PhoneState::Idle);
    bench->card->Advance(6000);
    EXPECT_EQ(bench->phones->PhoneCallerNumber(0), "") << "stopped before the caller ID went out";
    bench->phones->PhoneOffhook(0);
    // The request fails with status 9, where an accepted ring returns 0, and the telephone's state
    // stays as it was.
    EXPECT_EQ(Ring(0, "1", "B"), 9u);
    EXPECT_EQ(bench->phones->GetPhoneState(0), vardex::PhoneState::Offhook);
}

TEST_F(Ringing, CloseStopsRinging) {
    OpenClean();
    ASSERT_EQ(Ring(1, "7", "C"), 0u);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    EXPECT_EQ(bench->phones->GetPhoneState(1), vardex::PhoneState::Idle);
}

TEST_F(Ringing, CallerIdComesAfterALongOnHookStretchAndAgainAtTheNextRing) {
    OpenClean();
    ASSERT_EQ(Send(CMD_SET_TONE, 0, {1}), 0u); // dial tone to the telephone on its hook
    // The telephone spends 33 s on its hook before the call, first with tone and then in silence.
    // Neither may keep it from picking up the caller ID that follows.
    bench->card->Advance(3000);
    ASSERT_EQ(Send(CMD_SET_TONE, 0, {0}), 0u);
    bench->card->Advance(30000); // then silence
    ASSERT_EQ(Ring(0, "5551234", "ALICE"), 0u);
    bench->card->Advance(4000);
    EXPECT_EQ(bench->phones->PhoneCallerNumber(0), "5551234");
    ASSERT_EQ(Send(CMD_STOP_RING, 0), 0u);
    bench->card->Advance(10000);
    // The second call must replace the stored number and name, not add to them or leave the old
    // ones in place.
    ASSERT_EQ(Ring(0, "777", "BOB"), 0u);
    bench->card->Advance(4000);
    EXPECT_EQ(bench->phones->PhoneCallerNumber(0), "777");
    EXPECT_EQ(bench->phones->PhoneCallerName(0), "BOB");
}

TEST_F(Ringing, CallerIdFollowsTheChannelsCadence) {
    OpenClean();
    SetCadence(3000, 4000);
    ASSERT_EQ(Ring(0, "42", "LONG"), 0u);
    bench->card->Advance(3000); // still in the first ring
    EXPECT_EQ(bench->phones->PhoneCallerNumber(0), "");
    // Now at 5500 ms, inside the pause that runs from 3000 to 7000 ms. The caller ID must have
    // waited for the longer ring and still be complete before the next one.
    bench->card->Advance(2500);
    EXPECT_EQ(bench->phones->PhoneCallerNumber(0), "42");
}

} // namespace
