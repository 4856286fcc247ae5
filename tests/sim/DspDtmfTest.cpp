#include "dsp/Dtmf.h"
#include "dsp/G711.h"
#include "dsp/SpanDsp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kBlock = 160;

// Sends the digits and feeds the detector through µ-law in card-sized blocks.
struct DtmfLink {
    sim::DtmfSender sender;
    sim::DtmfDetector detector;
    std::string sent;
    std::string heard;

    DtmfLink() {
        sender.onDigitSent = [this](char c) { sent.push_back(c); };
        detector.onDigit = [this](char c) { heard.push_back(c); };
    }

    void Run(int blocks) {
        for (int b = 0; b < blocks; ++b) {
            int16_t pcm[kBlock] = {};
            sender.Generate(pcm, kBlock);
            for (int16_t& s : pcm) {
                s = sim::UlawToLinear(sim::LinearToUlaw(s));
            }
            detector.Feed(pcm, kBlock);
        }
    }
};

TEST(Dtmf, DigitsRoundTripThroughUlawBlocks) {
    struct Case {
        const char* queued;
        const char* expected;
    };
    const Case cases[] = {
        {"*3#0123456789ABCD", "*3#0123456789ABCD"},
        {"abcd", "ABCD"},  // lower case is accepted
        {"1-2 x3", "123"}, // anything else is skipped
        {"55", "55"},      // a repeated digit is two digits
        {"", ""},
    };
    for (const Case& c : cases) {
        DtmfLink link;
        link.sender.Queue(c.queued);
        // 160 ms a digit; one more second of silence flushes the detector.
        link.Run(static_cast<int>(std::string(c.expected).size()) * 8 + 50);
        EXPECT_EQ(link.heard, c.expected) << c.queued;
        EXPECT_EQ(link.sent, c.expected) << c.queued;
        EXPECT_TRUE(link.sender.Idle());
    }
}

// Every digit, after another so that one follows on from the last, at levels and twists a keypad
// and the line impairments give, in blocks that end mid-tone and mid-pause; the level changed in
// the middle of a digit, which holds for the next one only.
TEST(Dtmf, SenderMatchesSpandspsGeneratorSampleForSample) {
    struct Case {
        int level;
        int twist;
        int block;
    };
    const Case cases[] = {
        {sim::DtmfSender::kDefaultLevelDbm0, 0, kBlock}, {-6, 3, 100}, {-20, -4, 37}};
    for (const Case& c : cases) {
        for (const char digit : std::string("0123456789*#ABCD")) {
            const std::string digits = std::string(1, digit) + "5";
            sim::DtmfSender sender;
            sender.SetLevel(c.level, c.twist);
            sender.Queue(digits);
            dtmf_tx_state_t* tx = dtmf_tx_init(nullptr);
            dtmf_tx_set_timing(tx, 80, 80);
            dtmf_tx_set_level(tx, c.level, c.twist);
            dtmf_tx_put(tx, digits.c_str(), -1);
            // Two digits of 1280 samples, and a little past them.
            const int total = 2 * 1280 + 300;
            std::vector<int16_t> ours(total, 0);
            std::vector<int16_t> theirs(total, 0);
            for (int at = 0; at < total; at += c.block) {
                const int n = std::min(c.block, total - at);
                if (at <= 320 && 320 < at + n) {
                    sender.SetLevel(c.level - 5, c.twist + 2);
                    dtmf_tx_set_level(tx, c.level - 5, c.twist + 2);
                }
                sender.Generate(ours.data() + at, n);
                dtmf_tx(tx, theirs.data() + at, n);
            }
            dtmf_tx_free(tx);
            int differ = 0;
            for (int i = 0; i < total; ++i) {
                differ += ours[static_cast<size_t>(i)] != theirs[static_cast<size_t>(i)] ? 1 : 0;
            }
            EXPECT_EQ(differ, 0) << digit << " level " << c.level << " twist " << c.twist
                                 << " block " << c.block;
            EXPECT_TRUE(sender.Idle());
        }
    }
}

TEST(Dtmf, EachDigitIsReportedSentOnlyAfterItsToneAndPause) {
    DtmfLink link;
    link.sender.Queue("12");
    link.Run(7); // 140 ms: the first digit is still going out
    EXPECT_EQ(link.sent, "");
    EXPECT_FALSE(link.sender.Idle());
    link.Run(2);
    EXPECT_EQ(link.sent, "1");
    link.Run(8);
    EXPECT_EQ(link.sent, "12");
    EXPECT_TRUE(link.sender.Idle());
}

TEST(Dtmf, GenerateAddsToWhatIsAlreadyThere) {
    sim::DtmfSender a;
    sim::DtmfSender b;
    a.Queue("5");
    b.Queue("5");
    std::vector<int16_t> plain(kBlock, 0);
    std::vector<int16_t> offset(kBlock, 1000);
    a.Generate(plain.data(), kBlock);
    b.Generate(offset.data(), kBlock);
    bool toneSeen = false;
    for (int i = 0; i < kBlock; ++i) {
        EXPECT_EQ(offset[i] - plain[i], 1000) << i;
        toneSeen = toneSeen || plain[i] != 0;
    }
    EXPECT_TRUE(toneSeen);
}

TEST(Dtmf, ResetDropsQueuedDigits) {
    DtmfLink link;
    link.sender.Queue("123");
    link.Run(2);
    link.sender.Reset();
    link.detector.Reset();
    link.heard.clear(); // the first digit may already have been heard; the rest must not be
    EXPECT_TRUE(link.sender.Idle());
    link.Run(60);
    EXPECT_EQ(link.heard, "");
    EXPECT_EQ(link.sent, "");
}

TEST(Dtmf, SilenceAndNoiseDetectNothing) {
    sim::DtmfDetector detector;
    std::string heard;
    detector.onDigit = [&](char c) { heard.push_back(c); };
    uint32_t seed = 1;
    for (int b = 0; b < 100; ++b) {
        int16_t pcm[kBlock];
        for (int16_t& s : pcm) {
            seed = seed * 1103515245u + 12345u;
            s = b < 50 ? 0 : static_cast<int16_t>(static_cast<int>(seed >> 16) % 4000 - 2000);
        }
        detector.Feed(pcm, kBlock);
    }
    EXPECT_EQ(heard, "");
}

} // namespace
