// Exchange lines on FXO channels: seizing and releasing, dial tone and dialled digits,
// ringing in with caller ID, and a line taken away and given back.
#include "CardProbe.h"

#include "dsp/Tones.h"

namespace {

using cardtest::CardFixture;

constexpr int kLine = 4;

// Returns -1 when nothing was reported. The cast to unsigned char keeps each reported value at 0
// or above, so an empty list can't be mistaken for a reported value.
int Last(const std::string& values) {
    return values.empty() ? -1 : static_cast<unsigned char>(values.back());
}

// Writes each byte as decimal digits with no separator, so the reports 2 then 1 read "21". That
// stays unambiguous only while each value is a single digit, as the LINE values expected here are:
// 0 line gone, 1 on-hook, 2 off-hook, 3 ring.
std::string States(const std::string& values) {
    std::string out;
    for (char v : values) {
        out += std::to_string(static_cast<int>(v));
    }
    return out;
}

TEST_F(CardFixture, SeizeGivesDialToneAndReleaseHangsUp) {
    OpenClean();
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
    EXPECT_EQ(bench->lines->GetLineState(kLine), vardex::LineState::Seized);
    // Time for the detector to recognise the dial tone; without it the list of tones read below
    // could be empty.
    bench->card->Advance(3000);
    ASSERT_EQ(Send(CMD_FXO_HANGUP, kLine), 0u);
    ASSERT_EQ(Send(CMD_FXO_HANGUP, kLine), 0u); // already on-hook: nothing more
    bench->card->Advance(20);
    EXPECT_EQ(bench->lines->GetLineState(kLine), vardex::LineState::Idle);
    EXPECT_EQ(States(probe.Values(LINE, kLine)), "21");
    const std::string tones = probe.Values(TONE, kLine);
    ASSERT_FALSE(tones.empty());
    // Only the first report is compared, which leaves open what the detector says once the line is
    // released.
    EXPECT_EQ(tones[0], TONE_DIAL);
}

// In every country the card's line-tone detector reports dial tone on a seized line within
// 2.5 s, and no other tone before or after it (ITALY's dial tone begins as its congestion
// does, CZECH's as its busy tone).
TEST_F(CardFixture, SeizedLineReportsDialToneAndNothingElseInEveryCountry) {
    // The country is chosen when the device is opened, so each pass needs its own open and close.
    // The exact match below also needs a probe that holds no reports from the country before.
    for (int country = 0; country < sim::kCountryCount; ++country) {
        OpenClean(static_cast<uint8_t>(country));
        ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
        bench->card->Advance(2500);
        EXPECT_EQ(States(probe.Values(TONE, kLine)), std::to_string(TONE_DIAL))
            << sim::TonesOf(country).name;
        // The probe keeps its earlier reports, so the same single value after 5 s in all means
        // that the tone was neither reported again nor followed by another.
        bench->card->Advance(2500);
        EXPECT_EQ(States(probe.Values(TONE, kLine)), std::to_string(TONE_DIAL))
            << sim::TonesOf(country).name;
        ASSERT_EQ(QV_DeviceIoClose(), 0u);
    }
}

TEST_F(CardFixture, ExchangeHearsTheDigitsAndDialToneStops) {
    OpenClean();
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
    // The digits wait until dial tone has been reported; otherwise there would be no change from
    // dial tone to none for the checks below to see.
    bench->card->Advance(2000);
    ASSERT_EQ(Send(CMD_SEND_DTMF, kLine, {'0', '4', '1', '*'}), 0u);
    bench->card->Advance(3000);
    EXPECT_EQ(bench->lines->LineHeardDigits(kLine), "041*");
    EXPECT_EQ(probe.Values(SNDDTMF, kLine), "041*");
    const std::string tones = probe.Values(TONE, kLine);
    ASSERT_GE(tones.size(), 2u);
    EXPECT_EQ(tones.front(), TONE_DIAL);
    EXPECT_EQ(tones.back(), TONE_NULL) << "dial tone ends at the first digit";
    EXPECT_EQ(probe.Values(RCVDTMF, kLine), "") << "the card does not hear its own digits";
    // A new seizure forgets the number dialled before.
    ASSERT_EQ(Send(CMD_FXO_HANGUP, kLine), 0u);
    // The clock isn't advanced after this, so the old number must be gone by the time the command
    // returns.
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
    EXPECT_EQ(bench->lines->LineHeardDigits(kLine), "");
}

TEST_F(CardFixture, FlashAsksForANumberAgain) {
    OpenClean();
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
    // Sent at once after the seizure, so dial tone may never have been reported. The check after
    // the wait accepts both cases: Last gives -1 for no report, or the value of a later one. Dial
    // tone seen after the flash must then be a new report.
    ASSERT_EQ(Send(CMD_SEND_DTMF, kLine, {'5'}), 0u);
    bench->card->Advance(3000);
    ASSERT_NE(Last(probe.Values(TONE, kLine)), TONE_DIAL);
    ASSERT_EQ(Send(CMD_FXO_FLASH, kLine), 0u);
    bench->card->Advance(3000);
    EXPECT_EQ(Last(probe.Values(TONE, kLine)), TONE_DIAL);
    EXPECT_EQ(States(probe.Values(LINE, kLine)), "2") << "a flash is no hook change";
}

TEST_F(CardFixture, RingInReportsEachRingAndTheCallerAfterTheFirst) {
    OpenClean();
    ASSERT_TRUE(bench->lines->LineRing(kLine, "0123456789", "BOB SMITH"));
    EXPECT_FALSE(bench->lines->LineRing(kLine, "1", "X")) << "already ringing";
    EXPECT_EQ(bench->lines->GetLineState(kLine), vardex::LineState::Ringing);
    // The fourth ring would be due at 18 s, so exactly three fall into this stretch.
    bench->card->Advance(13000); // rings at 0, 6 and 12 s
    const auto seen = probe.Signalling();
    std::string order;
    for (const auto& s : seen) {
        ASSERT_EQ(s.channel, kLine);
        // One letter for each event in order of arrival. Another type shows up as "?" and fails
        // the comparison, so "RCRR" also proves that nothing else was signalled.
        order += s.type == LINE ? "R" : (s.type == FXO_CALLERID ? "C" : "?");
    }
    EXPECT_EQ(order, "RCRR");
    EXPECT_EQ(States(probe.Values(LINE, kLine)), "333");
    const auto ids = probe.OfType(FXO_CALLERID, kLine);
    ASSERT_EQ(ids.size(), 1u);
    // The payload is one record with its texts at fixed offsets. EXPECT_STREQ reads up to a
    // terminating zero, so each field must end with one.
    const char* record = reinterpret_cast<const char*>(ids[0].payload.data());
    EXPECT_STREQ(record + CALLERID_NUMBER_OFFSET, "0123456789");
    EXPECT_STREQ(record + CALLERID_NAME_OFFSET, "BOB SMITH");
    EXPECT_STREQ(record + CALLERID_TIME_OFFSET, "07030905"); // the bench's wall clock
}

TEST_F(CardFixture, AnsweringARingInJoinsTheCallerWithoutDialTone) {
    OpenClean();
    ASSERT_TRUE(bench->lines->LineRing(kLine, "1", "A"));
    bench->card->Advance(1000);
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
    // Runs to 8 s after the call began, past the 6 s mark where the second ring would have come.
    bench->card->Advance(7000);
    EXPECT_EQ(bench->lines->GetLineState(kLine), vardex::LineState::Seized);
    EXPECT_EQ(States(probe.Values(LINE, kLine)), "32") << "no ring after the answer";
    EXPECT_TRUE(probe.OfType(FXO_CALLERID).empty()) << "answered before the caller ID";
    // Other tones are allowed here, and so is no report at all; only dial tone would mean that the
    // line had been treated as a fresh seizure.
    for (char t : probe.Values(TONE, kLine)) {
        EXPECT_NE(t, TONE_DIAL);
    }
}

TEST_F(CardFixture, FarEndEndsTheRingOrTheCall) {
    OpenClean();
    EXPECT_FALSE(bench->lines->LineStop(kLine)) << "nothing to stop";
    ASSERT_TRUE(bench->lines->LineRing(kLine, "1", "A"));
    bench->card->Advance(100);
    EXPECT_TRUE(bench->lines->LineStop(kLine));
    // Passes the 6 s mark of the second ring, so "31" shows one ring, then the idle line, and no
    // further ring.
    bench->card->Advance(7000);
    EXPECT_EQ(States(probe.Values(LINE, kLine)), "31");
    EXPECT_EQ(bench->lines->GetLineState(kLine), vardex::LineState::Idle);
    // In a call the far end's hang-up leaves busy tone on the line.
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
    // The digit ends dial tone, so that the far end's hang-up meets a call and not a line still
    // waiting for a number.
    ASSERT_EQ(Send(CMD_SEND_DTMF, kLine, {'1'}), 0u);
    bench->card->Advance(1000);
    EXPECT_TRUE(bench->lines->LineStop(kLine));
    bench->card->Advance(4000);
    EXPECT_EQ(Last(probe.Values(TONE, kLine)), TONE_BUSY);
}

TEST_F(CardFixture, LineTakenAwayAndBack) {
    OpenClean();
    EXPECT_TRUE(bench->lines->LineUnready(kLine));
    EXPECT_EQ(bench->lines->GetLineState(kLine), vardex::LineState::Unready);
    EXPECT_FALSE(bench->lines->LineRing(kLine, "1", "A")) << "no calls on a dead line";
    // The command succeeds although the line is gone, and the channel stays off-hook. That is why
    // the line's return below shows 2 and not 1.
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
    bench->card->Advance(2000);
    EXPECT_TRUE(probe.OfType(TONE, kLine).empty()) << "no dial tone without the line";
    EXPECT_TRUE(bench->lines->LineReady(kLine));
    bench->card->Advance(3000);
    EXPECT_EQ(States(probe.Values(LINE, kLine)), "02") << "back, and held off-hook";
    // substr gives an empty string when nothing was reported, so that case fails the comparison
    // without reading past the end.
    EXPECT_EQ(probe.Values(TONE, kLine).substr(0, 1), std::string(1, TONE_DIAL));
    EXPECT_TRUE(bench->lines->LineUnready(kLine));
    ASSERT_EQ(Send(CMD_FXO_HANGUP, kLine), 0u);
    EXPECT_TRUE(bench->lines->LineReady(kLine));
    // No bench time passes, so the reports must be ready at once. The second loss adds 0, and the
    // hang-up and the return together add a single 1: "02" becomes "0201".
    bench->card->Advance(0);
    EXPECT_EQ(States(probe.Values(LINE, kLine)), "0201");
}

// No hang-up is sent, so closing the device has to put the line back on-hook. The state can still
// be read afterwards because it comes from the bench and not from the device.
TEST_F(CardFixture, CloseReleasesASeizedLine) {
    OpenClean();
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine + 1), 0u);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    EXPECT_EQ(bench->lines->GetLineState(kLine + 1), vardex::LineState::Idle);
}

TEST_F(CardFixture, LineActionsNeedAnFxoPosition) {
    // Channel 0 is a telephone; 7 and 8 are refused as telephones too. Even LineStop and
    // LineReady, which ask for little, must say no.
    for (int ch : {0, 7, 8}) {
        EXPECT_FALSE(bench->lines->LineRing(ch, "1", "A")) << ch;
        EXPECT_FALSE(bench->lines->LineUnready(ch)) << ch;
        EXPECT_FALSE(bench->lines->LineReady(ch)) << ch;
        EXPECT_FALSE(bench->lines->LineStop(ch)) << ch;
    }
}

} // namespace
