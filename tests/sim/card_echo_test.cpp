// The echo of the ports' hybrids on the card's real audio path: what the card plays comes
// back in its capture after the port's delay and loss, and the echo canceller removes it
// without touching the near end's voice.
#include "card_signals.h"

namespace {

using namespace cardtest;

constexpr int kFxs = 0;
constexpr int kFxo = 4;

class PortEcho : public CardFixture {
protected:
    // Opens the card and makes the channel's far end silent: a telephone off-hook, or a line
    // answered while it rang in (a silent caller, no dial tone).
    void OpenQuiet(int channel) {
        ASSERT_EQ(Open(), 0u);
        audio = AudioOf(probe, channel);
        ASSERT_NE(audio, nullptr);
        if (channel == kFxs) {
            bench->PhoneOffhook(channel);
        } else {
            ASSERT_TRUE(bench->LineRing(channel, "", ""));
            bench->Advance(100);
            ASSERT_EQ(Send(CMD_FXO_OFFHOOK, channel), 0u);
        }
        bench->Advance(20);
        probe.Clear();
    }
    bool SetEcho(int channel, double loss, uint32_t delay) {
        return channel == kFxs ? bench->PhoneEcho(channel, loss, delay)
                               : bench->LineEcho(channel, loss, delay);
    }
    double HeardLevel(int channel) const {
        return channel == kFxs ? bench->PhoneHeardLevel(channel) : bench->LineHeardLevel(channel);
    }
    // Plays the file from its start with the next block, for ms of card time, and returns
    // what the card captured meanwhile.
    std::vector<int16_t> PlayAndCapture(int channel, TempWav& file, uint32_t ms) {
        EXPECT_NE(audio->LoadWaveFile(file.CPath()), 0);
        EXPECT_NE(audio->Play(), 0);
        bench->Advance(ms);
        return Captured(probe, channel);
    }

    CVardexAudio* audio = nullptr;
};

TEST_F(PortEcho, NoPortReturnsAnEchoByDefault) {
    TempWav speech("speech", SpeechLike(1.5));
    for (int channel : {kFxs, kFxo}) {
        OpenQuiet(channel);
        const auto captured = PlayAndCapture(channel, speech, 1000);
        EXPECT_GT(HeardLevel(channel), -30.0) << channel;
        EXPECT_EQ(bench->CaptureLevel(channel), -100.0) << channel;
        EXPECT_EQ(Energy(captured, 0, captured.size()), 0.0) << channel;
        bench->Reset();
        bench->SetVirtualTime(true);
    }
}

// Sample for sample: the capture holds what was played, the delay later and the loss weaker
// (through the card's µ-law), and its level is the loss below what the far end heard.
TEST_F(PortEcho, ReturnsWhatTheCardSendsAfterTheDelayAndLoss) {
    struct Case {
        int channel;
        double loss;
        uint32_t delay;
    };
    const Case cases[] = {{kFxs, 12, 8}, {kFxo, 12, 24}, {kFxs, 6, 0}, {kFxo, 30, 45}};
    const auto samples = SpeechLike(1.5);
    TempWav speech("speech", samples);
    for (const Case& c : cases) {
        ASSERT_TRUE(SetEcho(c.channel, c.loss, c.delay));
        OpenQuiet(c.channel);
        const auto captured = PlayAndCapture(c.channel, speech, 1200);
        ASSERT_EQ(captured.size(), 1200u * 8);
        const double gain = std::pow(10.0, -c.loss / 20);
        const size_t delay = c.delay * 8;
        size_t wrong = 0;
        for (size_t t = 0; t < captured.size(); ++t) {
            const long echo = t >= delay ? std::lround(samples[t - delay] * gain) : 0;
            const int16_t expected =
                sim::UlawToLinear(sim::LinearToUlaw(static_cast<int16_t>(echo)));
            wrong += captured[t] != expected ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0u) << "channel " << c.channel << " delay " << c.delay;
        EXPECT_NEAR(bench->CaptureLevel(c.channel) - HeardLevel(c.channel), -c.loss, 0.5)
            << "channel " << c.channel;
        bench->Reset();
        bench->SetVirtualTime(true);
    }
}

TEST_F(PortEcho, SettingsOfTheWrongKindOrRangeAreRefused) {
    EXPECT_FALSE(bench->PhoneEcho(kFxo, 12, 8));
    EXPECT_FALSE(bench->LineEcho(kFxs, 12, 24));
    EXPECT_FALSE(bench->PhoneEcho(7, 12, 8)); // empty position
    EXPECT_FALSE(bench->PhoneEcho(kFxs, -3, 8));
    EXPECT_FALSE(bench->LineEcho(kFxo, 12, 501));
    EXPECT_TRUE(bench->LineEcho(kFxo, 100, 500));
}

// The setting outlives a close and reopen; loss 100 turns it off, and a bench reset too.
TEST_F(PortEcho, IsKeptAcrossOpensUntilTurnedOff) {
    TempWav speech("speech", SpeechLike(1.0));
    ASSERT_TRUE(SetEcho(kFxs, 12, 8));
    OpenQuiet(kFxs);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    OpenQuiet(kFxs);
    PlayAndCapture(kFxs, speech, 1000);
    EXPECT_NEAR(bench->CaptureLevel(kFxs) - HeardLevel(kFxs), -12.0, 0.5);
    ASSERT_TRUE(SetEcho(kFxs, 100, 8));
    bench->Advance(1000);
    EXPECT_EQ(bench->CaptureLevel(kFxs), -100.0);
    ASSERT_TRUE(SetEcho(kFxs, 12, 8));
    bench->Reset();
    bench->SetVirtualTime(true);
    OpenQuiet(kFxs);
    PlayAndCapture(kFxs, speech, 1000);
    EXPECT_EQ(bench->CaptureLevel(kFxs), -100.0);
}

// Echo return loss enhancement: the echo's energy in the third second of a signal, with the
// canceller off and then on from the start.
class Cancelling : public PortEcho {
public:
    double Erle(int channel, double loss, uint32_t delay, TempWav& file) {
        double energy[2] = {};
        for (int on = 0; on < 2; ++on) {
            bench->Reset();
            bench->SetVirtualTime(true);
            EXPECT_TRUE(SetEcho(channel, loss, delay));
            OpenQuiet(channel);
            EXPECT_EQ(Send(CMD_SET_ECHO_CANCEL, channel, {static_cast<uint8_t>(on)}), 0u);
            const auto captured = PlayAndCapture(channel, file, 3000);
            energy[on] = Energy(captured, 2 * 8000, 3 * 8000);
        }
        EXPECT_GT(energy[0], 0.0);
        return 10 * std::log10(energy[0] / std::max(energy[1], 1.0));
    }
};

// Speech-like signals lose 25 dB of echo or more. speexdsp adapts slowly to music, whose
// notes keep bringing new frequencies: a tune only loses 15 to 20 dB by then.
TEST_F(Cancelling, RemovesTheEchoWithinTwoSeconds) {
    TempWav speech("speech", SpeechLike(3.5));
    TempWav tune("tune", Tune(3.5));
    struct Case {
        int channel;
        double loss;
        uint32_t delay;
        TempWav* file;
        double atLeastDb;
        const char* what;
    };
    const Case cases[] = {
        {kFxs, 12, 8, &speech, 25, "telephone, speech-like"},
        {kFxo, 12, 24, &speech, 25, "line, speech-like"},
        {kFxs, 12, 8, &tune, 10, "telephone, tune"},
        {kFxo, 12, 24, &tune, 10, "line, tune"},
    };
    for (const Case& c : cases) {
        const double erle = Erle(c.channel, c.loss, c.delay, *c.file);
        EXPECT_GE(erle, c.atLeastDb) << c.what;
        std::printf("echo return loss enhancement, %s: %.1f dB\n", c.what, erle);
    }
}

// With no echo, the near end's voice comes through the canceller at its own level across the
// telephone band while the card plays something else.
TEST_F(Cancelling, LeavesTheVoiceFlatWithoutEcho) {
    TempWav speech("speech", SpeechLike(2.0));
    for (double hz : {300.0, 500.0, 1000.0, 2000.0, 3000.0, 3400.0}) {
        TempWav voice("voice", Sine(hz, 8000, 2.0));
        double amplitude[2] = {};
        for (int on = 0; on < 2; ++on) {
            bench->Reset();
            bench->SetVirtualTime(true);
            OpenQuiet(kFxs);
            ASSERT_EQ(Send(CMD_SET_ECHO_CANCEL, kFxs, {static_cast<uint8_t>(on)}), 0u);
            ASSERT_TRUE(bench->PhoneSay(kFxs, voice.Path()));
            const auto captured = PlayAndCapture(kFxs, speech, 1800);
            amplitude[on] = Amplitude(captured, hz, 8000, 14400);
        }
        const double db = 20 * std::log10(amplitude[1] / amplitude[0]);
        EXPECT_NEAR(db, 0.0, 1.0) << hz << " Hz";
        std::printf("canceller on, no echo, %.0f Hz: %+.2f dB\n", hz, db);
    }
}

// A port's echo of the card's own DTMF reaches the microphone row's detector: the channel
// reports the digits it sent as received ones, unless the echo is off.
TEST_F(PortEcho, SentDigitsComeBackAsReceivedOnes) {
    for (double loss : {12.0, 100.0}) {
        bench->Reset();
        bench->SetVirtualTime(true);
        ASSERT_TRUE(SetEcho(kFxo, loss, 24));
        OpenQuiet(kFxo);
        ASSERT_EQ(Send(CMD_SEND_DTMF, kFxo, {'1', '2', '3'}), 0u);
        bench->Advance(1000);
        EXPECT_EQ(probe.Values(SNDDTMF, kFxo), "123");
        EXPECT_EQ(probe.Values(RCVDTMF, kFxo), loss < 100 ? "123" : "") << loss;
    }
}

} // namespace
