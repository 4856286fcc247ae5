// The echo of the ports' hybrids on the card's real audio path: what the card plays comes
// back in its capture after the port's delay and loss, and the echo canceller removes it
// without touching the near end's voice.
#include "CardSignals.h"

#include "audio/clips/BuiltinClips.h"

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
            bench->phones->PhoneOffhook(channel);
        } else {
            ASSERT_TRUE(bench->lines->LineRing(channel, "", ""));
            bench->card->Advance(100);
            ASSERT_EQ(Send(CMD_FXO_OFFHOOK, channel), 0u);
        }
        bench->card->Advance(20);
        probe.Clear();
    }
    bool SetEcho(int channel, double loss, uint32_t delay) {
        return channel == kFxs ? bench->ports->PhoneEcho(channel, loss, delay)
                               : bench->ports->LineEcho(channel, loss, delay);
    }
    double HeardLevel(int channel) const {
        return channel == kFxs ? bench->phones->PhoneHeardLevel(channel)
                               : bench->lines->LineHeardLevel(channel);
    }
    // Plays the file from its start with the next block, for ms of card time, and returns
    // what the card captured meanwhile.
    std::vector<int16_t> PlayAndCapture(int channel, TempWav& file, uint32_t ms) {
        EXPECT_NE(audio->LoadWaveFile(file.CPath()), 0);
        EXPECT_NE(audio->Play(), 0);
        bench->card->Advance(ms);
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
        EXPECT_EQ(bench->inspection->CaptureLevel(channel), -100.0) << channel;
        EXPECT_EQ(Energy(captured, 0, captured.size()), 0.0) << channel;
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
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
        EXPECT_NEAR(bench->inspection->CaptureLevel(c.channel) - HeardLevel(c.channel), -c.loss,
                    0.5)
            << "channel " << c.channel;
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
    }
}

TEST_F(PortEcho, SettingsOfTheWrongKindOrRangeAreRefused) {
    EXPECT_FALSE(bench->ports->PhoneEcho(kFxo, 12, 8));
    EXPECT_FALSE(bench->ports->LineEcho(kFxs, 12, 24));
    EXPECT_FALSE(bench->ports->PhoneEcho(7, 12, 8)); // empty position
    EXPECT_FALSE(bench->ports->PhoneEcho(kFxs, -3, 8));
    EXPECT_FALSE(bench->ports->LineEcho(kFxo, 12, 501));
    EXPECT_TRUE(bench->ports->LineEcho(kFxo, 100, 500));
}

// The setting outlives a close and reopen; loss 100 turns it off, and a bench reset too.
TEST_F(PortEcho, IsKeptAcrossOpensUntilTurnedOff) {
    TempWav speech("speech", SpeechLike(1.0));
    ASSERT_TRUE(SetEcho(kFxs, 12, 8));
    OpenQuiet(kFxs);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
    OpenQuiet(kFxs);
    PlayAndCapture(kFxs, speech, 1000);
    EXPECT_NEAR(bench->inspection->CaptureLevel(kFxs) - HeardLevel(kFxs), -12.0, 0.5);
    ASSERT_TRUE(SetEcho(kFxs, 100, 8));
    bench->card->Advance(1000);
    EXPECT_EQ(bench->inspection->CaptureLevel(kFxs), -100.0);
    ASSERT_TRUE(SetEcho(kFxs, 12, 8));
    bench->card->Reset();
    bench->card->SetVirtualTime(true);
    OpenQuiet(kFxs);
    PlayAndCapture(kFxs, speech, 1000);
    EXPECT_EQ(bench->inspection->CaptureLevel(kFxs), -100.0);
}

// Music 1 as the console plays it: the first seconds of the clip, decoded.
std::vector<int16_t> MusicOne(double seconds) {
    const auto clip = MusicPcmClip();
    std::vector<int16_t> x(static_cast<size_t>(seconds * 8000));
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] = sim::UlawToLinear(clip[i]);
    }
    return x;
}

// A talker's voice at a mean level of `dbm0`: the speech-like noise, or the voiced talker.
std::vector<int16_t> VoiceAt(bool voiced, double dbm0, double seconds) {
    std::vector<int16_t> x = voiced ? Voiced(seconds) : SpeechLike(seconds, 12345);
    const double power = Energy(x, 0, x.size()) / static_cast<double>(x.size());
    const double gain = PeakOf(dbm0) / std::sqrt(2 * power);
    for (int16_t& s : x) {
        s = static_cast<int16_t>(std::lround(s * gain));
    }
    return x;
}

// The level of a block of `on` against the same block of `off`, in dB (0 for two silences).
double BlockDb(const std::vector<int16_t>& on, const std::vector<int16_t>& off, size_t from,
               size_t to) {
    const double a = Energy(on, from, to), b = Energy(off, from, to);
    return a == b ? 0.0 : 10 * std::log10(std::max(a, 1.0) / std::max(b, 1.0));
}

// The energy of a - b over [from, to).
double DifferenceEnergy(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t from,
                        size_t to) {
    double e = 0;
    for (size_t i = from; i < to && i < a.size() && i < b.size(); ++i) {
        const double d = static_cast<double>(a[i]) - b[i];
        e += d * d;
    }
    return e;
}

// Echo return loss enhancement: the echo's energy in each second of a signal after the first
// two, with the canceller off and then on from the start.
class Cancelling : public PortEcho {
public:
    static constexpr int kSeconds = 5;

    std::vector<double> Erle(int channel, double loss, uint32_t delay, TempWav& file) {
        std::vector<int16_t> captured[2];
        for (int on = 0; on < 2; ++on) {
            bench->card->Reset();
            bench->card->SetVirtualTime(true);
            EXPECT_TRUE(SetEcho(channel, loss, delay));
            OpenQuiet(channel);
            EXPECT_EQ(Send(CMD_SET_ECHO_CANCEL, channel, {static_cast<uint8_t>(on)}), 0u);
            captured[on] = PlayAndCapture(channel, file, kSeconds * 1000);
        }
        std::vector<double> erle;
        for (size_t s = 2; s < kSeconds; ++s) {
            const double off = Energy(captured[0], s * 8000, (s + 1) * 8000);
            const double on = Energy(captured[1], s * 8000, (s + 1) * 8000);
            EXPECT_GT(off, 0.0);
            erle.push_back(10 * std::log10(off / std::max(on, 1.0)));
        }
        return erle;
    }

    // What the card captured from the telephone while it played `played` from the start and
    // the telephone said `voice` from talkFromMs, with the port's echo and the canceller given.
    std::vector<int16_t> Talk(TempWav& played, TempWav& voice, uint32_t talkFromMs,
                              uint32_t totalMs, double loss, uint32_t delay, bool cancel) {
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
        EXPECT_TRUE(SetEcho(kFxs, loss, delay));
        OpenQuiet(kFxs);
        EXPECT_EQ(Send(CMD_SET_ECHO_CANCEL, kFxs, {static_cast<uint8_t>(cancel ? 1 : 0)}), 0u);
        EXPECT_NE(audio->LoadWaveFile(played.CPath()), 0);
        EXPECT_NE(audio->Play(), 0);
        bench->card->Advance(talkFromMs);
        EXPECT_TRUE(bench->phones->PhoneSay(kFxs, voice.Path()));
        bench->card->Advance(totalMs - talkFromMs);
        return Captured(probe, kFxs);
    }
};

// Speech-like sound and music alike lose 25 dB of echo or more in every second after the
// first two: the filter has learnt the port's delay, not only the notes heard so far.
TEST_F(Cancelling, RemovesTheEchoWithinTwoSeconds) {
    TempWav speech("speech", SpeechLike(Cancelling::kSeconds + 0.5));
    TempWav tune("tune", Tune(Cancelling::kSeconds + 0.5));
    TempWav music("music1", MusicOne(Cancelling::kSeconds + 0.5));
    struct Case {
        int channel;
        uint32_t delay;
        TempWav* file;
        const char* what;
    };
    const Case cases[] = {
        {kFxs, 8, &speech, "telephone, speech-like"}, {kFxo, 24, &speech, "line, speech-like"},
        {kFxs, 8, &tune, "telephone, tune"},          {kFxo, 24, &tune, "line, tune"},
        {kFxs, 8, &music, "telephone, Music 1"},      {kFxo, 24, &music, "line, Music 1"},
    };
    for (const Case& c : cases) {
        const std::vector<double> erle = Erle(c.channel, 12, c.delay, *c.file);
        for (size_t s = 0; s < erle.size(); ++s) {
            EXPECT_GE(erle[s], 25.0) << c.what << ", second " << s + 3;
            std::printf("echo return loss enhancement, %s, second %zu: %.1f dB\n", c.what, s + 3,
                        erle[s]);
        }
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
            bench->card->Reset();
            bench->card->SetVirtualTime(true);
            OpenQuiet(kFxs);
            ASSERT_EQ(Send(CMD_SET_ECHO_CANCEL, kFxs, {static_cast<uint8_t>(on)}), 0u);
            ASSERT_TRUE(bench->phones->PhoneSay(kFxs, voice.Path()));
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
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
        ASSERT_TRUE(SetEcho(kFxo, loss, 24));
        OpenQuiet(kFxo);
        ASSERT_EQ(Send(CMD_SEND_DTMF, kFxo, {'1', '2', '3'}), 0u);
        bench->card->Advance(1000);
        EXPECT_EQ(probe.Values(SNDDTMF, kFxo), "123");
        EXPECT_EQ(probe.Values(RCVDTMF, kFxo), loss < 100 ? "123" : "") << loss;
    }
}

// The caller talks while Music 1 plays and echoes: the caller's voice comes through at its own
// level (the filter neither learns it as echo nor lets the echo back), and the echo stays
// cancelled once the caller stops.
TEST_F(Cancelling, KeepsTheCallersVoiceDuringMusic) {
    TempWav music("music1", MusicOne(6.5));
    TempWav talk("talk", SpeechLike(2.0, 12345));
    constexpr size_t kTalkFrom = 2500 * 8, kTalkTo = 4500 * 8;
    // 0: the voice alone; 1: music with its echo, canceller off; 2: the same, canceller on.
    std::vector<int16_t> captured[3];
    for (int run = 0; run < 3; ++run) {
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
        ASSERT_TRUE(SetEcho(kFxs, run == 0 ? 100 : 12, 8));
        OpenQuiet(kFxs);
        ASSERT_EQ(Send(CMD_SET_ECHO_CANCEL, kFxs, {static_cast<uint8_t>(run == 2 ? 1 : 0)}), 0u);
        if (run > 0) {
            ASSERT_NE(audio->LoadWaveFile(music.CPath()), 0);
            ASSERT_NE(audio->Play(), 0);
        }
        bench->card->Advance(2500);
        ASSERT_TRUE(bench->phones->PhoneSay(kFxs, talk.Path()));
        bench->card->Advance(3500);
        captured[run] = Captured(probe, kFxs);
    }
    const double voice = Energy(captured[0], kTalkFrom, kTalkTo);
    const double during = 10 * std::log10(Energy(captured[2], kTalkFrom, kTalkTo) / voice);
    const double echoAfter = Energy(captured[1], kTalkTo, kTalkTo + 8000);
    const double after =
        10 * std::log10(echoAfter / std::max(Energy(captured[2], kTalkTo, kTalkTo + 8000), 1.0));
    EXPECT_NEAR(during, 0.0, 0.5);
    EXPECT_GE(after, 20.0);
    std::printf("double talk: the voice %+.2f dB; the echo %.1f dB down in the second after\n",
                during, after);
}

// With no echo on the line, what comes out is what came in: each 20 ms block of a voice over
// Music 1 at its own level within 0.1 dB once the canceller has heard the line for 2 s. The mean
// alone would hide a filter that fits the voice to the music and takes decibels out of blocks.
TEST_F(Cancelling, LeavesEveryBlockOfTheVoiceAloneWithoutEcho) {
    TempWav music("music1", MusicOne(5.5));
    for (bool voiced : {false, true}) {
        for (double dbm0 : {-16.0, -22.0}) {
            TempWav voice("voice", VoiceAt(voiced, dbm0, 5.0));
            const auto off = Talk(music, voice, 0, 5000, 100, 8, false);
            const auto on = Talk(music, voice, 0, 5000, 100, 8, true);
            ASSERT_EQ(on.size(), off.size());
            const char* what = voiced ? "voiced" : "speech-like noise";
            double worst = 0;
            int overOneDb = 0;
            for (size_t from = 2 * 8000; from + 160 <= off.size(); from += 160) {
                const double db = BlockDb(on, off, from, from + 160);
                worst = std::max(worst, std::fabs(db));
                overOneDb += std::fabs(db) > 1.0 ? 1 : 0;
                EXPECT_NEAR(db, 0.0, 0.1)
                    << what << ", " << dbm0 << " dBm0, block at " << from / 8 << " ms";
            }
            const double difference =
                10 * std::log10(std::max(DifferenceEnergy(on, off, 16000, off.size()), 1.0) /
                                Energy(off, 16000, off.size()));
            std::printf("no echo, %s voice at %.0f dBm0 over Music 1: worst block %.2f dB off, "
                        "%d blocks more than 1 dB off, the difference %.1f dB below the voice\n",
                        what, dbm0, worst, overOneDb, -difference);
        }
    }
}

// Music 1 and its echo (12 dB, 8 and 24 ms) with the caller talking for 3 s, from the start
// (while the canceller is still learning) or from 2.5 s: in no half-second does the output
// differ from the caller's voice by more than the echo alone would. A filter that learns the
// voice as echo takes the voice with it.
TEST_F(Cancelling, NeverTakesMoreFromTheVoiceThanTheEchoAdds) {
    TempWav music("music1", MusicOne(6.5));
    for (bool voiced : {false, true}) {
        for (double dbm0 : {-16.0, -22.0}) {
            TempWav voice("voice", VoiceAt(voiced, dbm0, 3.0));
            for (uint32_t delay : {8u, 24u}) {
                for (uint32_t talkFrom : {0u, 2500u}) {
                    const uint32_t end = talkFrom + 3000;
                    const auto alone = Talk(music, voice, talkFrom, end, 100, delay, false);
                    const auto raw = Talk(music, voice, talkFrom, end, 12, delay, false);
                    const auto out = Talk(music, voice, talkFrom, end, 12, delay, true);
                    std::printf("double talk, %s voice at %.0f dBm0 from %u ms, echo 12 dB %u "
                                "ms; each half-second against the echo:",
                                voiced ? "voiced" : "speech-like noise", dbm0, talkFrom, delay);
                    for (size_t half = 0; half < 6; ++half) {
                        const size_t from = talkFrom * 8 + half * 4000, to = from + 4000;
                        const double echo = DifferenceEnergy(raw, alone, from, to);
                        const double left = DifferenceEnergy(out, alone, from, to);
                        const double db =
                            10 * std::log10(std::max(left, 1.0) / std::max(echo, 1.0));
                        EXPECT_LE(db, 0.0)
                            << (voiced ? "voiced, " : "noise, ") << dbm0 << " dBm0 from "
                            << talkFrom << " ms, " << delay << " ms, half-second " << half;
                        std::printf(" %+.1f", db);
                    }
                    std::printf(" dB\n");
                }
            }
        }
    }
}

} // namespace
