#include "dsp/HybridEcho.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr int kBlock = 160;

// Runs blocks of `sent` through the echo, each block's send before its capture, and returns
// what the captures held (they start silent).
std::vector<int16_t> Returned(sim::HybridEcho& echo, const std::vector<int16_t>& sent) {
    std::vector<int16_t> back(sent.size(), 0);
    for (size_t at = 0; at + kBlock <= sent.size(); at += kBlock) {
        echo.Sent(sent.data() + at, kBlock);
        echo.AddEcho(back.data() + at, kBlock);
    }
    return back;
}

std::vector<int16_t> Impulse(size_t length, size_t at, int16_t value) {
    std::vector<int16_t> x(length, 0);
    x[at] = value;
    return x;
}

TEST(HybridEcho, IsOffByDefault) {
    sim::HybridEcho echo;
    EXPECT_FALSE(echo.On());
    EXPECT_EQ(echo.LossDb(), sim::HybridEcho::kNoEchoDb);
    std::vector<int16_t> sent(8 * kBlock, 12000);
    for (int16_t s : Returned(echo, sent)) {
        ASSERT_EQ(s, 0);
    }
}

// An impulse comes back exactly the delay later, the loss weaker, whether the delay ends
// inside the block it was sent in, on a block's edge or blocks later.
TEST(HybridEcho, ReturnsAnImpulseAfterItsDelayAndLoss) {
    struct Case {
        double lossDb;
        uint32_t delayMs;
        size_t sentAt; // sample of the impulse
    };
    const Case cases[] = {
        {12, 8, 5},   {12, 8, 150},   {24, 24, 0},  {0, 0, 77},
        {6, 20, 159}, {30, 500, 321}, {99.9, 1, 3},
    };
    for (const Case& c : cases) {
        sim::HybridEcho echo;
        ASSERT_TRUE(echo.Set(c.lossDb, c.delayMs));
        const size_t length = 30 * kBlock;
        const auto back = Returned(echo, Impulse(length, c.sentAt, 20000));
        const size_t expectedAt = c.sentAt + c.delayMs * 8;
        const auto expected =
            static_cast<int16_t>(std::lround(20000 * std::pow(10.0, -c.lossDb / 20)));
        for (size_t i = 0; i < length; ++i) {
            ASSERT_EQ(back[i], i == expectedAt ? expected : 0)
                << "loss " << c.lossDb << " delay " << c.delayMs << " at " << i;
        }
    }
}

TEST(HybridEcho, AddsToWhatTheFarEndSendsAndSaturates) {
    sim::HybridEcho echo;
    ASSERT_TRUE(echo.Set(0, 1));
    std::vector<int16_t> sent(kBlock, 30000);
    std::vector<int16_t> capture(kBlock, 10000);
    echo.Sent(sent.data(), kBlock);
    echo.AddEcho(capture.data(), kBlock);
    EXPECT_EQ(capture[0], 10000); // the first millisecond has no echo yet
    EXPECT_EQ(capture[8], 32767); // 10000 + 30000, saturated
    EXPECT_EQ(capture[159], 32767);
}

TEST(HybridEcho, LossOfAHundredTurnsItOff) {
    for (double loss : {100.0, 150.0}) {
        sim::HybridEcho echo;
        ASSERT_TRUE(echo.Set(12, 8));
        ASSERT_TRUE(echo.On());
        ASSERT_TRUE(echo.Set(loss, 8));
        EXPECT_FALSE(echo.On());
        for (int16_t s : Returned(echo, std::vector<int16_t>(4 * kBlock, 30000))) {
            ASSERT_EQ(s, 0) << loss;
        }
    }
}

TEST(HybridEcho, RefusesANegativeLossAndALongDelay) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, uint32_t> refused[] = {{-1, 8}, {nan, 8}, {12, 501}};
    for (const auto& [loss, delay] : refused) {
        sim::HybridEcho echo;
        ASSERT_TRUE(echo.Set(12, 8));
        EXPECT_FALSE(echo.Set(loss, delay)) << loss << " " << delay;
        EXPECT_EQ(echo.LossDb(), 12); // unchanged
        EXPECT_EQ(echo.DelayMs(), 8u);
    }
}

// A new setting, or a cleared line, drops what was on its way; the setting stays.
TEST(HybridEcho, NewSettingAndClearDropTheEchoOnItsWay) {
    for (bool viaSet : {true, false}) {
        sim::HybridEcho echo;
        ASSERT_TRUE(echo.Set(0, 100));
        std::vector<int16_t> sent(kBlock, 1000);
        std::vector<int16_t> capture(kBlock, 0);
        echo.Sent(sent.data(), kBlock);
        echo.AddEcho(capture.data(), kBlock);
        if (viaSet) {
            ASSERT_TRUE(echo.Set(0, 100));
        } else {
            echo.Clear();
        }
        EXPECT_TRUE(echo.On());
        const auto back = Returned(echo, std::vector<int16_t>(10 * kBlock, 0));
        for (int16_t s : back) {
            ASSERT_EQ(s, 0) << (viaSet ? "set" : "clear");
        }
    }
}

// Quiet: nothing but zeros on the way back, so a block of silence adds nothing.
TEST(HybridEcho, IsQuietOnlyWithNothingButSilenceOnItsWay) {
    sim::HybridEcho echo;
    EXPECT_TRUE(echo.Quiet()) << "off";
    ASSERT_TRUE(echo.Set(6.0, 30)); // 240 samples
    EXPECT_TRUE(echo.Quiet());
    const std::vector<int16_t> silence(kBlock, 0);
    std::vector<int16_t> capture(kBlock, 0);
    // A block whose last sample alone is sound: it is on its way until it has come back.
    std::vector<int16_t> sent = Impulse(kBlock, kBlock - 1, 1000);
    echo.Sent(sent.data(), kBlock);
    echo.AddEcho(capture.data(), kBlock);
    EXPECT_FALSE(echo.Quiet());
    for (int block = 1; block <= 3; ++block) {
        echo.Sent(silence.data(), kBlock);
        std::fill(capture.begin(), capture.end(), int16_t{0});
        echo.AddEcho(capture.data(), kBlock);
        const bool back =
            std::any_of(capture.begin(), capture.end(), [](int16_t s) { return s != 0; });
        // 159 + 240 samples on: the echo comes back in the third block after it.
        EXPECT_EQ(back, block == 2) << "block " << block;
        EXPECT_EQ(echo.Quiet(), block >= 2) << "block " << block;
    }
    echo.Sent(sent.data(), kBlock);
    echo.Clear();
    EXPECT_TRUE(echo.Quiet()) << "a cleared echo has nothing on its way";
}

} // namespace
