// The jitter buffer between the card's bursts and the device's requests.
#include "listenin/core/JitterBuffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// Both count samples. A backlog cut back to kStart has room for 480 more before it reaches kMax
// again.
constexpr size_t kStart = 480;
constexpr size_t kMax = 960;

std::vector<int16_t> Ramp(int16_t from, size_t n) {
    std::vector<int16_t> x(n);
    std::iota(x.begin(), x.end(), from);
    return x;
}

std::vector<float> Pull(CJitterBuffer& jitter, size_t n) {
    // No int16 sample scales to 99, so a slot that Pull leaves unwritten fails the comparison.
    std::vector<float> out(n, 99.0f);
    jitter.Pull(out.data(), n);
    return out;
}

float Level(int16_t sample) {
    // Dividing by a power of two is exact in a float, so the tests can compare with ==.
    return static_cast<float>(sample) / 32768.0f;
}

TEST(JitterBuffer, PlaysOnlyOnceACushionIsInHand) {
    CJitterBuffer jitter(kStart, kMax);
    const auto ramp = Ramp(1, kStart);
    // One sample short of the cushion, so even 100 of the 479 held must not play yet.
    jitter.Push(ramp.data(), kStart - 1);
    EXPECT_EQ(Pull(jitter, 100), std::vector<float>(100, 0.0f));
    EXPECT_EQ(jitter.Buffered(), kStart - 1) << "waiting takes nothing";
    jitter.Push(ramp.data() + kStart - 1, 1);
    const auto out = Pull(jitter, kStart);
    for (size_t i = 0; i < kStart; ++i) {
        ASSERT_EQ(out[i], Level(ramp[i])) << i;
    }
}

TEST(JitterBuffer, RunningDryFillsSilenceAndWaitsForACushionAgain) {
    CJitterBuffer jitter(kStart, kMax);
    const auto ramp = Ramp(1, kStart);
    jitter.Push(ramp.data(), kStart);
    // Asks for 20 more than is held: 480 ramp samples, then 20 zeros.
    const auto out = Pull(jitter, kStart + 20);
    EXPECT_EQ(out[kStart - 1], Level(ramp.back()));
    EXPECT_EQ(std::vector<float>(out.begin() + kStart, out.end()), std::vector<float>(20, 0.0f));
    EXPECT_FALSE(jitter.Playing());
    jitter.Push(ramp.data(), 160); // one block is no cushion
    EXPECT_EQ(Pull(jitter, 80), std::vector<float>(80, 0.0f));
}

TEST(JitterBuffer, ABacklogPastTheMostKeepsTheNewestCushion) {
    CJitterBuffer jitter(kStart, kMax);
    // Counting from 0 makes each value its own index, so the first sample out shows that 0 to 479
    // were dropped.
    const auto ramp = Ramp(0, 1000);
    jitter.Push(ramp.data(), ramp.size());
    // Full at 960 samples: back to the newest 480 (480..959), then 960..999 came in.
    EXPECT_EQ(jitter.Buffered(), 520u);
    const auto out = Pull(jitter, 520);
    EXPECT_EQ(out.front(), Level(480));
    EXPECT_EQ(out.back(), Level(999));
}

TEST(JitterBuffer, ClearStartsAfresh) {
    CJitterBuffer jitter(kStart, kMax);
    const auto ramp = Ramp(1, kStart);
    jitter.Push(ramp.data(), kStart);
    // A whole cushion was in hand, so without this the pull below would play the ramp.
    jitter.Clear();
    EXPECT_EQ(jitter.Buffered(), 0u);
    EXPECT_EQ(Pull(jitter, 10), std::vector<float>(10, 0.0f));
}

} // namespace
