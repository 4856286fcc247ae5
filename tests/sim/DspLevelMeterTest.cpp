#include "dsp/LevelMeter.h"
#include "dsp/Tones.h"

#include "ToneSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kBlock = 160;

// A sine of the given dBm0, `blocks` blocks long.
std::vector<int16_t> Sine(double dbm0, double hz, int blocks) {
    return signaltest::Sine(hz, signaltest::PeakOf(dbm0), static_cast<size_t>(blocks) * kBlock);
}

void FeedAll(sim::LevelMeter& m, const std::vector<int16_t>& x) {
    for (size_t at = 0; at + kBlock <= x.size(); at += kBlock) {
        m.Feed(x.data() + at, kBlock);
    }
}

TEST(LevelMeter, SineGivesItsLevel) {
    const std::pair<double, double> cases[] = {{0, 1000}, {-13, 425}, {-30, 2000}, {3, 300}};
    for (const auto& [dbm0, hz] : cases) {
        sim::LevelMeter m;
        FeedAll(m, Sine(dbm0, hz, 60));
        EXPECT_NEAR(m.LevelDbm0(), dbm0, 0.5) << dbm0 << " dBm0 at " << hz << " Hz";
    }
}

// The card's own tones read the sum of their frequencies' levels while on; a cadence's pauses
// lower the mean.
TEST(LevelMeter, TheCardsTonesReadTheirLevel) {
    struct Case {
        int country;
        int code;
        double dbm0;
    };
    const Case cases[] = {
        {20, 1, -13.0},                      // GERMANY dial, 425 Hz steady
        {69, 1, -13.0 + 10 * std::log10(2)}, // USA dial, 350 + 440 Hz at -13 each
        {69, 2, -24.0},                      // USA busy, -24 each, 500/500: half the time on
    };
    for (const Case& c : cases) {
        ASSERT_NE(sim::ToneOf(c.country, c.code), nullptr);
        sim::ToneGenerator gen;
        gen.Set(c.country, c.code);
        sim::LevelMeter m;
        for (int b = 0; b < 100; ++b) {
            int16_t block[kBlock] = {};
            gen.Generate(block, kBlock);
            m.Feed(block, kBlock);
        }
        EXPECT_NEAR(m.LevelDbm0(), c.dbm0, 0.5)
            << sim::TonesOf(c.country).name << " " << sim::ToneName(c.code);
    }
}

TEST(LevelMeter, SilenceIsMinusAHundred) {
    sim::LevelMeter fresh;
    EXPECT_EQ(fresh.LevelDbm0(), -100.0);
    sim::LevelMeter m;
    FeedAll(m, std::vector<int16_t>(60 * kBlock, 0));
    EXPECT_EQ(m.LevelDbm0(), -100.0);
    EXPECT_EQ(sim::MeanPowerDbm0(0.0), -100.0);
    EXPECT_EQ(sim::MeanPowerDbm0(1e-30), -100.0); // quieter than -100 reads -100
}

// Over the last second only: half a second of tone reads 3 dB low, and a second of silence
// after it brings the meter back to -100; a reset forgets at once.
TEST(LevelMeter, MeasuresTheLastSecond) {
    sim::LevelMeter m;
    FeedAll(m, Sine(-10, 1000, 25));
    EXPECT_NEAR(m.LevelDbm0(), -13.0, 0.5);
    FeedAll(m, Sine(-10, 1000, 25));
    EXPECT_NEAR(m.LevelDbm0(), -10.0, 0.5);
    FeedAll(m, std::vector<int16_t>(49 * kBlock, 0));
    EXPECT_NEAR(m.LevelDbm0(), -10.0 - 10 * std::log10(50.0), 0.5);
    FeedAll(m, std::vector<int16_t>(kBlock, 0));
    EXPECT_EQ(m.LevelDbm0(), -100.0);
    FeedAll(m, Sine(-10, 1000, 50));
    m.Reset();
    EXPECT_EQ(m.LevelDbm0(), -100.0);
}

// Runs of silence are counted rather than written: the reading must equal the mean over the
// last 50 blocks of whatever lengths, exactly, with a run shorter than the ring, as long, longer,
// and a run of another length after one (longer blocks show in the mean, shorter ones do not).
TEST(LevelMeter, SilentRunsReadAsTheBlocksThemselves) {
    struct Block {
        int silentBlocks; // 0: one block of tone
        int length;
    };
    const std::vector<std::vector<Block>> runs = {
        {{0, 160}, {3, 160}, {0, 160}},
        {{0, 160}, {0, 80}, {49, 160}},
        {{0, 160}, {50, 160}, {0, 160}, {20, 160}},
        {{0, 160}, {120, 160}, {0, 100}, {7, 160}, {5, 320}, {2, 160}, {0, 160}},
        {{1, 160}, {0, 160}, {10, 40}, {60, 40}},
        {{0, 160}, {30, 320}, {20, 80}, {0, 160}},
    };
    const std::vector<int16_t> tone = Sine(-10, 1000, 1);
    const std::vector<int16_t> silence(2 * kBlock, 0);
    for (size_t r = 0; r < runs.size(); ++r) {
        sim::LevelMeter m;
        std::vector<std::pair<double, int>> fed; // energy, samples
        auto check = [&] {
            double energy = 0;
            int samples = 0;
            for (size_t k = fed.size() > 50 ? fed.size() - 50 : 0; k < fed.size(); ++k) {
                energy += fed[k].first;
                samples += fed[k].second;
            }
            EXPECT_EQ(m.LevelDbm0(), sim::MeanPowerDbm0(energy / std::max(samples, 50 * kBlock)))
                << "run " << r << " after " << fed.size() << " blocks";
        };
        for (const Block& b : runs[r]) {
            if (b.silentBlocks == 0) {
                double e = 0;
                for (int i = 0; i < b.length; ++i) {
                    e += static_cast<double>(tone[i]) * tone[i];
                }
                m.Feed(tone.data(), b.length);
                fed.emplace_back(e, b.length);
                check();
            }
            for (int k = 0; k < b.silentBlocks; ++k) {
                m.Feed(silence.data(), b.length);
                fed.emplace_back(0.0, b.length);
                check();
            }
        }
    }
}

// A run of silence handed over at once, as a channel at rest hands it, reads as the same run
// fed block by block, from any state and with blocks of either length after it.
TEST(LevelMeter, SilenceFedAtOnceReadsAsFedBlockByBlock) {
    const std::vector<int16_t> tone = Sine(-10, 1000, 1);
    const std::vector<int16_t> silence(kBlock, 0);
    const std::vector<std::vector<int>> before = {
        {},                 // fresh
        {kBlock},           // a block of tone
        {kBlock, 0, 0},     // then silence of the same length (0: a silent block)
        {kBlock, -80, -80}, // then silence of another length (-80: 80 silent samples)
        {kBlock, 80},       // a short block of tone
    };
    for (size_t b = 0; b < before.size(); ++b) {
        for (const uint64_t run : {0, 1, 2, 49, 50, 51, 200}) {
            for (const int length : {kBlock, 80}) {
                sim::LevelMeter once, each;
                for (const int block : before[b]) {
                    const int n = block == 0 ? kBlock : std::abs(block);
                    const int16_t* x = block > 0 ? tone.data() : silence.data();
                    once.Feed(x, n);
                    each.Feed(x, n);
                }
                once.FeedSilence(run, length);
                for (uint64_t k = 0; k < run; ++k) {
                    each.Feed(silence.data(), length);
                }
                EXPECT_EQ(once.LevelDbm0(), each.LevelDbm0())
                    << "state " << b << ", " << run << " blocks of " << length;
                for (int k = 0; k < 3; ++k) { // what comes after lands in the same places
                    once.Feed(tone.data(), kBlock - 40 * k);
                    each.Feed(tone.data(), kBlock - 40 * k);
                    once.FeedSilence(1, kBlock);
                    each.Feed(silence.data(), kBlock);
                    EXPECT_EQ(once.LevelDbm0(), each.LevelDbm0()) << "state " << b << ", " << run;
                }
            }
        }
    }
}

} // namespace
