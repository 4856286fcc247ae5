/*
 * Plays digits from a sender into a detector and checks what each side reports through its
 * callback. DtmfLink joins the two and collects both reports in strings, so a test queues digits,
 * runs a number of blocks and compares. Time exists only as blocks generated: 160 samples are 20
 * ms at 8000 samples a second. The last two tests cover dropped digits and input that holds no
 * digit.
 */
#include "dsp/Dtmf.h"
#include "dsp/G711.h"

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

    // Both callbacks capture this, so a link has to stay where it was constructed; a copy would
    // still write to the first object's strings.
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

TEST(Dtmf, EachDigitIsReportedSentOnlyAfterItsToneAndPause) {
    DtmfLink link;
    link.sender.Queue("12");
    link.Run(7); // 140 ms: the first digit is still going out
    EXPECT_EQ(link.sent, "");
    EXPECT_FALSE(link.sender.Idle());
    // Nine blocks, 180 ms, are now out. The first digit ended at 160 ms; the second ends at 320
    // ms, within the 17 blocks reached below.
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
    // Only 40 ms of the first digit's 160 ms went out before the reset, so not even that one
    // counts as sent.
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
            // Blocks 0 to 49 are zeros, the rest noise from -2000 to 1999; the shifted seed is at
            // most 65535, so the remainder is never negative.
            s = b < 50 ? 0 : static_cast<int16_t>(static_cast<int>(seed >> 16) % 4000 - 2000);
        }
        detector.Feed(pcm, kBlock);
    }
    EXPECT_EQ(heard, "");
}

} // namespace
