// The player on a host without a sound output, and the stream it would play taken from the
// simulated card.
#include "ToneSignals.h"

#include "listenin/ListenIn.h"
#include "listenin/ListenInDevice.h"

#include <vardex/bench.h>
#include <vardex/vardex.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <dlfcn.h>

extern "C" const vardex::Bench* VardexGetBench();

namespace {

using namespace signaltest;

void OnEvent(uint32_t, uintptr_t, void*) {}

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("PROBIX_SIM");
        bench = VardexGetBench();
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
        OpenParams p{};
        p.mode = 1;
        p.blockSize = 160;
        ASSERT_EQ(QV_DeviceIoOpen(&OnEvent, nullptr, &p), 0u);
        bench->phones->PhoneOffhook(0);
        uint8_t dial = TONE_DIAL; // 425 Hz at -13 dBm0
        ASSERT_EQ(QV_DeviceIoControl(CMD_SET_TONE, 0, &dial, 1, nullptr, 0), 0u);
    }
    void TearDown() override { bench->card->Reset(); }

    const vardex::Bench* bench = nullptr;
};

bool MultimediaLoaded() {
    void* library = ::dlopen("libQt6Multimedia.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (library != nullptr) {
        ::dlclose(library);
    }
    return library != nullptr;
}

// Qt Multimedia and the sound server's libraries come with the first listen-in, not with the
// program's start nor with the window that makes the player (this test runs first in its
// process).
TEST_F(PlayerFixture, TheSoundOutputIsLoadedWithTheFirstListenIn) {
    EXPECT_FALSE(MultimediaLoaded());
    CListenIn listenIn(bench->listenIn);
    EXPECT_FALSE(MultimediaLoaded()) << "loaded before anything was played";
    EXPECT_FALSE(listenIn.Listen(0)); // no sound server here
    EXPECT_TRUE(MultimediaLoaded());
}

TEST_F(PlayerFixture, WithoutASoundOutputNothingListens) {
    // Looking for a sound server that is not there is no trouble worth a line on stderr; any
    // later warning still gets through.
    testing::internal::CaptureStderr();
    CListenIn listenIn(bench->listenIn);
    EXPECT_FALSE(CListenIn::HasOutputDevice());
    qWarning("a later warning");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a later warning\n");

    int changes = 0;
    QObject::connect(&listenIn, &CListenIn::ListeningChanged, [&] { ++changes; });
    EXPECT_FALSE(listenIn.Listen(0));
    EXPECT_EQ(listenIn.Channel(), -1);
    EXPECT_EQ(bench->listenIn->Listened(), -1) << "the card would keep blocks nobody plays";
    EXPECT_TRUE(listenIn.Listen(-1));
    EXPECT_EQ(changes, 0);
}

// What the sound output would pull: the card's dial tone at 48 kHz in both channels.
TEST_F(PlayerFixture, TheDevicePlaysThePortAtTheOutputRate) {
    ASSERT_TRUE(bench->listenIn->ListenTo(0));
    CListenInDevice device(
        OutputFormat{48000, 2, SampleKind::Int16},
        [this](int16_t* out, size_t max) { return bench->listenIn->ReadListened(out, max); });
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    std::vector<int16_t> left, right;
    for (int block = 0; block < 50; ++block) {
        bench->card->Advance(20);
        const QByteArray bytes = device.read(960 * 4); // 20 ms of frames
        ASSERT_EQ(bytes.size(), 960 * 4) << "every read is answered in full";
        const auto* frames = reinterpret_cast<const int16_t*>(bytes.constData());
        for (int i = 0; i < 960; ++i) {
            left.push_back(frames[2 * i]);
            right.push_back(frames[2 * i + 1]);
        }
    }
    EXPECT_EQ(left, right);
    // The card's first block came at 0: sound after the cushion, nothing rendered far ahead.
    const auto first = std::find_if(left.begin(), left.end(), [](int16_t x) { return x != 0; });
    EXPECT_LE(first - left.begin(), 48 * 100) << "more delay than the cushion's";
    const double peak = Amplitude(left, 425, 48000 / 4, left.size(), 48000);
    EXPECT_NEAR(Db(peak / 32768.0) + 3.14, -13.0, 0.5) << "the level the telephone hears";
    EXPECT_NEAR(Db(peak / 32768.0) + 3.14, bench->phones->PhoneHeardLevel(0), 0.5);
}

} // namespace
