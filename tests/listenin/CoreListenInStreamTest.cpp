// The stream the sound output plays: the card's blocks as they come, at the device's rate
// and layout, with silence whenever the card sends nothing.
#include "ToneSignals.h"

#include "listenin/core/ListenInStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>

namespace {

using namespace signaltest;

// Stands in for the bench's tap: what the card has sent and nobody has read.
struct FakeTap {
    std::deque<int16_t> queued;
    size_t Read(int16_t* out, size_t max) {
        const size_t n = std::min(max, queued.size());
        std::copy_n(queued.begin(), n, out);
        queued.erase(queued.begin(), queued.begin() + static_cast<std::ptrdiff_t>(n));
        return n;
    }
    void Send(const std::vector<int16_t>& x, size_t from, size_t n) {
        queued.insert(queued.end(), x.begin() + static_cast<std::ptrdiff_t>(from),
                      x.begin() + static_cast<std::ptrdiff_t>(from + n));
    }
};

CListenInStream::Read ReaderOf(FakeTap& tap) {
    return [&tap](int16_t* out, size_t max) { return tap.Read(out, max); };
}

const OutputFormat kStereoFloat{48000, 2, SampleKind::Float};

// Renders 10 ms of the device at a time, the card sending a 20 ms block every other one.
std::vector<float> Play(CListenInStream& stream, FakeTap& tap, const std::vector<int16_t>& card,
                        size_t tenMsSteps) {
    const size_t frames = 480;
    std::vector<float> out(tenMsSteps * frames * 2);
    for (size_t step = 0; step < tenMsSteps; ++step) {
        if (step % 2 == 0 && (step / 2 + 1) * 160 <= card.size()) {
            tap.Send(card, step / 2 * 160, 160);
        }
        stream.Render(reinterpret_cast<uint8_t*>(out.data() + step * frames * 2), frames);
    }
    return out;
}

std::vector<float> Channel(const std::vector<float>& frames, size_t channel) {
    std::vector<float> out;
    for (size_t i = channel; i < frames.size(); i += 2) {
        out.push_back(frames[i]);
    }
    return out;
}

TEST(ListenInStream, AnIdleCardIsSilenceInEveryFrame) {
    FakeTap tap;
    CListenInStream stream(OutputFormat{44100, 2, SampleKind::Int16}, ReaderOf(tap));
    std::vector<uint8_t> out(4410 * 4, 0x55);
    stream.Render(out.data(), 4410);
    EXPECT_EQ(out, std::vector<uint8_t>(out.size(), 0));
}

TEST(ListenInStream, TheCardsToneComesOutAtTheDeviceRateSoonAfter) {
    FakeTap tap;
    CListenInStream stream(kStereoFloat, ReaderOf(tap));
    const double peak = 8000;
    const auto card = Sine(1000, peak, 8000);
    const auto out = Play(stream, tap, card, 100); // one second
    const auto left = Channel(out, 0);
    EXPECT_EQ(left, Channel(out, 1));
    // Sound starts once the cushion is in hand, well inside the delay allowed.
    const size_t first = static_cast<size_t>(
        std::find_if(left.begin(), left.end(), [](float x) { return std::abs(x) > 1e-3f; }) -
        left.begin());
    EXPECT_GE(first, 48u * 40) << "it played before it had a cushion";
    EXPECT_LE(first, 48u * 100) << "more delay than the cushion and a block";
    const double amplitude = Amplitude(left, 1000, 48000 / 4, left.size(), 48000);
    EXPECT_NEAR(Db(amplitude * 32768 / peak), 0.0, 0.5);
    EXPECT_NEAR(Db(Rms(left, 48000 / 4, left.size()) * std::sqrt(2.0) / amplitude), 0.0, 0.1)
        << "steady blocks play without gaps";
}

TEST(ListenInStream, RestartForgetsThePortThatWasPlaying) {
    FakeTap tap;
    CListenInStream stream(kStereoFloat, ReaderOf(tap));
    const auto card = Sine(1000, 8000, 960);
    tap.Send(card, 0, card.size());
    stream.Render(std::vector<uint8_t>(8 * 10).data(), 10); // takes it all in
    stream.Restart();
    std::vector<float> out(480 * 2, 1.0f);
    stream.Render(reinterpret_cast<uint8_t*>(out.data()), 480);
    EXPECT_EQ(out, std::vector<float>(out.size(), 0.0f));
}

} // namespace
