// The block clock: in virtual time every 20 ms of an Advance is one PCM_IN and one
// PCM_OUT per FXS and FXO channel, delivered before Advance returns, and the audio path
// carries what each side sends after the channel's gains.
#include "CardProbe.h"

#include "dsp/G711.h"

#include "CaseNames.h"
#include <cmath>
#include <cstdlib>

namespace {

using cardtest::CardFixture;

size_t CountOf(const std::vector<cardtest::Seen>& seen, uint8_t type, int channel) {
    size_t n = 0;
    for (const auto& s : seen) {
        n += s.type == type && s.channel == channel ? 1 : 0;
    }
    return n;
}

TEST_F(CardFixture, AdvanceRunsWholeBlocksAndCarriesTheRemainder) {
    OpenClean();
    struct Step {
        uint32_t ms;
        size_t blocksSoFar;
    };
    for (Step s : {Step{0, 0}, Step{19, 0}, Step{1, 1}, Step{30, 2}, Step{10, 3}, Step{100, 8}}) {
        bench->card->Advance(s.ms);
        const auto seen = probe.All();
        for (int ch = 0; ch < 7; ++ch) {
            EXPECT_EQ(CountOf(seen, PCM_IN, ch), s.blocksSoFar) << "channel " << ch;
            EXPECT_EQ(CountOf(seen, PCM_OUT, ch), s.blocksSoFar) << "channel " << ch;
        }
        EXPECT_EQ(CountOf(seen, PCM_IN, 7), 0u) << "an empty position has no audio";
    }
}

TEST_F(CardFixture, BlocksComeInChannelOrderWithInBeforeOut) {
    OpenClean();
    bench->card->Advance(20);
    const auto seen = probe.All();
    ASSERT_EQ(seen.size(), 14u);
    for (int ch = 0; ch < 7; ++ch) {
        EXPECT_EQ(seen[2 * ch].type, PCM_IN);
        EXPECT_EQ(seen[2 * ch].channel, ch);
        EXPECT_EQ(seen[2 * ch + 1].type, PCM_OUT);
        EXPECT_EQ(seen[2 * ch + 1].channel, ch);
    }
}

TEST_F(CardFixture, QuietChannelCapturesMuLawSilence) {
    OpenClean();
    bench->card->Advance(40);
    for (const auto& s : probe.OfType(PCM_IN)) {
        ASSERT_EQ(s.payload.size(), 160u);
        for (uint8_t b : s.payload) {
            ASSERT_EQ(b, sim::kUlawSilence);
        }
    }
}

TEST_F(CardFixture, InRealTimeAdvanceDoesNothing) {
    bench->card->SetVirtualTime(false);
    EXPECT_FALSE(bench->card->IsVirtualTime());
    OpenClean();
    bench->card->SetVirtualTime(true);
    EXPECT_FALSE(bench->card->IsVirtualTime()) << "time is chosen while closed";
    bench->card->Advance(1000); // returns at once rather than waiting for a second of blocks
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
}

TEST_F(CardFixture, InjectedEventsKeepTheirOrderAndPayload) {
    OpenClean();
    ASSERT_TRUE(bench->card->InjectEvent(MakeEventWord(WARNING, 3), 0x0107));
    ASSERT_TRUE(bench->card->InjectEventPayload(MakeEventWord(FXO_CALLERID, 4),
                                                std::vector<uint8_t>(137, 'x')));
    ASSERT_TRUE(bench->card->InjectEvent(0x00FF0020u, 7)); // any word goes, even an unknown type
    EXPECT_TRUE(probe.All().empty()) << "nothing happens between Advance calls";
    bench->card->Advance(0);
    const auto seen = probe.All();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type, WARNING);
    EXPECT_EQ(seen[0].channel, 3);
    EXPECT_EQ(seen[0].value, 0x0107u);
    EXPECT_EQ(seen[1].type, FXO_CALLERID);
    EXPECT_EQ(seen[1].payload, std::vector<uint8_t>(137, 'x'));
    EXPECT_EQ(seen[2].type, 0x20);
    EXPECT_EQ(seen[2].channel, 0xFF);
}

// The console reads a caller-ID record at its full size, so a short one from the bench is
// padded with zeros; the text-carrying types get their zero after what was given.
TEST_F(CardFixture, InjectedPayloadsArePaddedToTheSizeOfTheirType) {
    OpenClean();
    ASSERT_TRUE(bench->card->InjectEventPayload(MakeEventWord(FXO_CALLERID, 4), {0x31, 0x32}));
    ASSERT_TRUE(bench->card->InjectEventPayload(MakeEventWord(DEV_VERSION, 0), {0x07}));
    bench->card->Advance(0);
    const auto seen = probe.All();
    ASSERT_EQ(seen.size(), 2u);
    std::vector<uint8_t> record(CALLERID_RECORD_SIZE, 0);
    record[0] = 0x31;
    record[1] = 0x32;
    EXPECT_EQ(seen[0].payload, record);
    EXPECT_EQ(seen[1].payload, std::vector<uint8_t>{0x07});
}

// Energy of µ-law blocks, as an RMS of the decoded samples.
double Rms(const std::vector<uint8_t>& ulaw) {
    double sum = 0;
    for (uint8_t b : ulaw) {
        const double v = sim::UlawToLinear(b);
        sum += v * v;
    }
    return ulaw.empty() ? 0 : std::sqrt(sum / static_cast<double>(ulaw.size()));
}

struct GainCase {
    uint8_t spkGain;
    double minRatio; // heard level against the level at gain 50
    double maxRatio;
};

class SpeakerGain : public CardFixture, public ::testing::WithParamInterface<GainCase> {};

TEST_P(SpeakerGain, ScalesWhatTheTelephoneHears) {
    const GainCase c = GetParam();
    OpenClean();
    bench->phones->PhoneOffhook(0);
    bench->phones->PhoneOffhook(1);
    ASSERT_EQ(Send(CMD_SET_TONE, 0, {1}), 0u);
    ASSERT_EQ(Send(CMD_SET_TONE, 1, {1}), 0u);
    ASSERT_EQ(Send(CMD_SET_SPK_GAIN, 1, {c.spkGain}), 0u);
    bench->card->Advance(1000); // dial tone is continuous: the last second has it throughout
    const double reference = Rms(bench->phones->PhoneLastBlocks(0));
    const double heard = Rms(bench->phones->PhoneLastBlocks(1));
    ASSERT_GT(reference, 100.0);
    EXPECT_GE(heard / reference, c.minRatio) << int(c.spkGain);
    EXPECT_LE(heard / reference, c.maxRatio) << int(c.spkGain);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SpeakerGain,
    ::testing::Values(GainCase{50, 0.99, 1.01}, GainCase{100, 3.6, 4.3}, // +12 dB
                      GainCase{0, 0.22, 0.28},                           // -12 dB
                      GainCase{127, 3.6, 4.3},                           // acts as 100
                      GainCase{0x80 | 50, 0, 0},                         // muted
                      GainCase{0x80 | 100, 0, 0}),
    probix::test::NameBy([](const GainCase& c) { return "gain " + std::to_string(c.spkGain); }));

TEST_F(CardFixture, MicrophoneMuteSilencesTheCapturedBlocks) {
    OpenClean();
    bench->phones->PhoneOffhook(0);
    bench->phones->PhoneOffhook(1);
    ASSERT_EQ(Send(CMD_SET_MIC_GAIN, 1, {0x80 | 50}), 0u);
    bench->phones->PhoneDial(0, "5555");
    bench->phones->PhoneDial(1, "5555");
    bench->card->Advance(1000);
    std::vector<uint8_t> open, muted;
    for (const auto& s : probe.OfType(PCM_IN)) {
        auto& into = s.channel == 0 ? open : muted;
        if (s.channel <= 1) {
            into.insert(into.end(), s.payload.begin(), s.payload.end());
        }
    }
    EXPECT_GT(Rms(open), 300.0);
    EXPECT_EQ(Rms(muted), 0.0);
    EXPECT_EQ(probe.Values(RCVDTMF, 0), "5555");
    EXPECT_EQ(probe.Values(RCVDTMF, 1), "") << "detection hears the muted signal";
}

} // namespace
