/*
 * Checks the µ-law coder from single samples up to whole buffers. Fixed code values and a round
 * trip of all 256 codes pin down the single-sample functions, and a sweep of the linear range
 * bounds their rounding error. The buffer functions are then compared with those, and the buffer
 * encoder also with spandsp's on all 65536 inputs.
 */
#include "dsp/G711.h"
#include "dsp/SpanDsp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

TEST(G711, KnownCodes) {
    struct Case {
        uint8_t code;
        int16_t linear;
    };
    // The bits of a code are stored inverted, with the top bit set for positive values. 0xEF
    // inverts to 0x10, segment 1 with step 0, which gives (132 << 1) - 132 = 132.
    const Case cases[] = {{0xFF, 0}, {0x7F, 0},  {0x80, 32124}, {0x00, -32124},
                          {0xFE, 8}, {0x7E, -8}, {0xEF, 132}};
    for (const Case& c : cases) {
        EXPECT_EQ(sim::UlawToLinear(c.code), c.linear) << int(c.code);
    }
    EXPECT_EQ(sim::LinearToUlaw(0), sim::kUlawSilence);
}

TEST(G711, EveryCodeSurvivesDecodeThenEncode) {
    // The counter is an int because a uint8_t would wrap at 255 and never end the loop.
    for (int c = 0; c < 256; ++c) {
        uint8_t code = static_cast<uint8_t>(c);
        uint8_t back = sim::LinearToUlaw(sim::UlawToLinear(code));
        // 0x7F is the negative zero, which encodes back as the positive one.
        EXPECT_EQ(back, code == 0x7F ? 0xFF : code) << c;
    }
}

TEST(G711, EncodingErrorStaysWithinTheSegmentStep) {
    for (int x = -32768; x <= 32767; x += 7) {
        int16_t in = static_cast<int16_t>(x);
        int out = sim::UlawToLinear(sim::LinearToUlaw(in));
        int magnitude = std::abs(x);
        // The step doubles with each segment: 8 near zero, 1024 at the top.
        int step = magnitude < 256 ? 16 : magnitude < 2048 ? 128 : 1056;
        // The ends of the range are clipped as well as rounded: -32768 comes back as -32124, 644
        // away and within 1056.
        EXPECT_LE(std::abs(out - x), step) << x;
        EXPECT_FALSE(x > 64 && out < 0) << x;
    }
}

TEST(G711, BufferFormsMatchTheSingleSampleForms) {
    const int16_t in[] = {0, 1000, -1000, 32767, -32768};
    uint8_t codes[5];
    int16_t back[5];
    sim::LinearToUlaw(in, codes, 5);
    // Decodes what the line above encoded, so the two calls must stay in this order.
    sim::UlawToLinear(codes, back, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(codes[i], sim::LinearToUlaw(in[i]));
        EXPECT_EQ(back[i], sim::UlawToLinear(codes[i]));
    }
}

TEST(G711, BufferEncoderMatchesSpandspOnEverySampleValue) {
    std::vector<int16_t> in;
    for (int v = -32768; v <= 32767; ++v) {
        in.push_back(static_cast<int16_t>(v));
    }
    // The whole buffer at once, then each sample alone: the run and the tail take their own paths.
    std::vector<uint8_t> runs(in.size());
    sim::LinearToUlaw(in.data(), runs.data(), in.size());
    int mismatches = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        uint8_t alone = 0;
        sim::LinearToUlaw(&in[i], &alone, 1);
        uint8_t expected = linear_to_ulaw(in[i]);
        // The count goes up only on a mismatch, since && stops before it otherwise. All mismatches
        // are counted, but just the first five are printed.
        if ((runs[i] != expected || alone != expected) && ++mismatches <= 5) {
            ADD_FAILURE() << in[i] << " encoded " << int(runs[i]) << " in a run, " << int(alone)
                          << " alone; spandsp " << int(expected);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
