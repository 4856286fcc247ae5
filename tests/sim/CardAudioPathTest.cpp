// The audio path end to end: what the console hands to a channel's audio object reaches
// the telephone, a telephone's voice file reaches the card, and echo cancellation keeps
// the dialled digits.
#include "CardProbe.h"
#include "CardSignals.h"

#include "dsp/G711.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

using cardtest::CardFixture;
using cardtest::Params;
using cardtest::WriteWav;

// Relays channel 0's captured blocks to channel 1's audio object, as the console's bridge
// does once its start delay is over.
struct Relay {
    std::map<int, CVardexAudio*> audio;
    std::vector<uint8_t> latest = std::vector<uint8_t>(160, sim::kUlawSilence);
    std::vector<uint8_t> rcv[8];

    static void Callback(uint32_t word, uintptr_t arg, void* context) {
        auto* self = static_cast<Relay*>(context);
        const int ch = EventChannel(word);
        switch (EventType(word)) {
        case DEV_AUDIO:
            self->audio[ch] = reinterpret_cast<CVardexAudio*>(arg);
            break;
        case PCM_IN:
            if (ch == 0) {
                const auto* p = reinterpret_cast<const uint8_t*>(arg);
                self->latest.assign(p, p + 160);
            }
            break;
        case PCM_OUT:
            if (ch == 1) {
                self->audio[1]->PutPcmData(self->latest.data(), 160, 1);
            }
            break;
        case RCVDTMF:
            self->rcv[ch & 7].push_back(static_cast<uint8_t>(arg));
            break;
        default:
            break;
        }
    }
};

TEST_F(CardFixture, BlocksPutOnTheAudioObjectReachTheTelephone) {
    Relay relay;
    OpenParams p = Params();
    ASSERT_EQ(QV_DeviceIoOpen(&Relay::Callback, &relay, &p), 0u);
    ASSERT_EQ(relay.audio.size(), 7u);
    bench->phones->PhoneOffhook(0);
    bench->phones->PhoneOffhook(1);
    ASSERT_TRUE(bench->phones->PhoneDial(0, "159#"));
    bench->card->Advance(2000);
    EXPECT_EQ(bench->phones->PhoneHeardDigits(1), "159#");
    EXPECT_EQ(std::string(relay.rcv[0].begin(), relay.rcv[0].end()), "159#");
    EXPECT_TRUE(relay.rcv[1].empty()) << "the relayed digits are heard, not received";
    const auto calls = bench->inspection->AudioCalls(1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "PutPcmData");
}

// The DTMF key at (low, high) Hz for ms, then as long a silence.
void AppendKey(std::vector<int16_t>* out, double low, double high, int ms) {
    const int n = ms * 8;
    for (int i = 0; i < n; ++i) {
        const double t = i / 8000.0;
        out->push_back(static_cast<int16_t>(
            5000 * (std::sin(2 * M_PI * low * t) + std::sin(2 * M_PI * high * t))));
    }
    out->insert(out->end(), static_cast<size_t>(n), 0);
}

class VoiceFile : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        path = (std::filesystem::temp_directory_path() /
                ("probix-card-voice-" + std::to_string(::getpid()) + ".wav"))
                   .string();
        std::vector<int16_t> samples;
        AppendKey(&samples, 852, 1209, 120); // 7
        AppendKey(&samples, 941, 1336, 120); // 0
        WriteWav(path, samples);
    }
    void TearDown() override {
        std::remove(path.c_str());
        CardFixture::TearDown();
    }
    std::string path;
};

TEST_F(VoiceFile, TelephoneSaysItsFileIntoTheCard) {
    OpenClean();
    bench->phones->PhoneOffhook(3);
    ASSERT_TRUE(bench->phones->PhoneSay(3, path));
    bench->card->Advance(1000);
    EXPECT_EQ(probe.Values(RCVDTMF, 3), "70");
    EXPECT_FALSE(bench->phones->PhoneSay(3, path + ".missing"));
}

TEST_F(VoiceFile, EchoCancellationKeepsTheNearEndSpeech) {
    OpenClean();
    ASSERT_EQ(Send(CMD_SET_ECHO_CANCEL, 3, {1}), 0u);
    ASSERT_EQ(Send(CMD_SET_TONE, 3, {1}), 0u); // something to cancel against
    bench->phones->PhoneOffhook(3);
    ASSERT_TRUE(bench->phones->PhoneSay(3, path));
    bench->card->Advance(1000);
    EXPECT_EQ(probe.Values(RCVDTMF, 3), "70");
}

} // namespace
