/*
 * Checks the tone generator and the tone recogniser against each other, against the country table
 * they share and against spandsp. Most tests select a tone by country index and code, generate it
 * in blocks of 160 samples, feed each block to a recogniser for the same country and read which
 * code it reports. Generator and recogniser both carry state from block to block, so blocks must
 * be made and fed in order. Times are counted in blocks, 20 ms each at 8000 samples a second. The
 * last tests leave the recogniser out and compare the generated samples and the stored tone
 * periods directly.
 */
#include "dsp/G711.h"
#include "dsp/SpanDsp.h"
#include "dsp/TonePeriod.h"
#include "dsp/Tones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kBlock = 160;

// Feeds a country's tone, through µ-law in card-sized blocks, to a recogniser; other is the
// first other tone it heard on the way, 0 for none.
int RecogniseAfter(int country, int code, int blocks, int* firstBlock = nullptr,
                   int* other = nullptr) {
    // Both objects live for this one call, so every call starts with no tone heard and the cadence
    // at its beginning.
    sim::ToneGenerator gen;
    sim::ToneRecognizer rec(country);
    gen.Set(country, code);
    // The index stays -1 if the tone is never recognised. Otherwise it is the block after which
    // the code was first reported, so the time heard is (index + 1) * 20 ms.
    if (firstBlock != nullptr) {
        *firstBlock = -1;
    }
    if (other != nullptr) {
        *other = 0;
    }
    for (int b = 0; b < blocks; ++b) {
        // Cleared for every block, so that it holds this block's tone alone and nothing of the
        // block before.
        int16_t pcm[kBlock] = {};
        gen.Generate(pcm, kBlock);
        for (int16_t& s : pcm) {
            // The round trip through µ-law puts its quantising error on the samples, so the
            // recogniser is tested on companded audio and not on the exact waveform.
            s = sim::UlawToLinear(sim::LinearToUlaw(s));
        }
        rec.Feed(pcm, kBlock);
        if (firstBlock != nullptr && *firstBlock < 0 && rec.Current() == code) {
            *firstBlock = b;
        }
        // Silence (0) does not count as another tone, since the recogniser reports it until it has
        // made up its mind. Only the first wrong code is kept.
        if (other != nullptr && *other == 0 && rec.Current() != 0 && rec.Current() != code) {
            *other = rec.Current();
        }
    }
    return rec.Current();
}

// Compares what is heard as a pattern: frequencies, modulation rate and all four cadence times.
// Levels and modulation depth are left out, so a caller that cares about level has to compare it
// as well.
bool SameTone(const sim::ToneDef& a, const sim::ToneDef& b) {
    return a.freq1 == b.freq1 && a.freq2 == b.freq2 && a.modulationHz == b.modulationHz &&
           std::memcmp(a.cadenceMs, b.cadenceMs, sizeof a.cadenceMs) == 0;
}

// One full cadence in milliseconds, for example 400 + 200 + 400 + 2000 = 3000. A steady tone gives
// 0, so a time limit cannot be derived from it.
int CycleMs(const sim::ToneDef& t) {
    return t.cadenceMs[0] + t.cadenceMs[1] + t.cadenceMs[2] + t.cadenceMs[3];
}

TEST(Tones, NamesOfTheCodes) {
    const char* const expected[] = {"", "dial", "busy", "ringback", "congestion"};
    for (int code = 0; code <= 4; ++code) {
        EXPECT_STREQ(sim::ToneName(code), expected[code]);
    }
    // Codes on either side of the range give an empty name, not a null pointer.
    EXPECT_STREQ(sim::ToneName(5), "");
    EXPECT_STREQ(sim::ToneName(-1), "");
}

TEST(Tones, TableFollowsTheConsolesCountryList) {
    const char* const names[sim::kCountryCount] = {
        "ARGENTINA",  "AUSTRALIA",   "AUSTRIA",     "BAHRAIN",     "BELGIUM",  "BRAZIL",
        "BULGARIA",   "CANADA",      "CHILE",       "CHINA",       "COLUMBIA", "CROATIA",
        "CYPRUS",     "CZECH",       "DENMARK",     "ECUADOR",     "EGYPT",    "ELSALVADOR",
        "FINLAND",    "FRANCE",      "GERMANY",     "GREECE",      "GUAM",     "HONGKONG",
        "HUNGARY",    "ICELAND",     "INDIA",       "INDONESIA",   "IRELAND",  "ISRAEL",
        "ITALY",      "JAPAN",       "JORDAN",      "KAZAKHSTAN",  "KUWAIT",   "LATVIA",
        "LEBANON",    "LUXEMBOURG",  "MACAO",       "MALAYSIA",    "MALTA",    "MEXICO",
        "MOROCCO",    "NETHERLANDS", "NEWZEALAND",  "NIGERIA",     "NORWAY",   "OMAN",
        "PAKISTAN",   "PERU",        "PHILIPPINES", "POLAND",      "PORTUGAL", "ROMANIA",
        "RUSSIA",     "SAUDIARABIA", "SINGAPORE",   "SLOVAKIA",    "SLOVENIA", "SOUTHAFRICA",
        "SOUTHKOREA", "SPAIN",       "SWEDEN",      "SWITZERLAND", "SYRIA",    "TAIWAN",
        "THAILAND",   "UAE",         "UK",          "USA",         "YEMEN"};
    // The position in the list is the country number used throughout these tests: 20 is GERMANY,
    // 68 is UK and 69 is USA. Inserting a country in the middle would shift every number after it.
    for (int i = 0; i < sim::kCountryCount; ++i) {
        ASSERT_NE(sim::TonesOf(i).name, nullptr) << i;
        EXPECT_STREQ(sim::TonesOf(i).name, names[i]) << i;
        for (int code = 1; code <= 4; ++code) {
            const sim::ToneDef* t = sim::ToneOf(i, code);
            // Stops the test here, because the lines below read through the pointer.
            ASSERT_NE(t, nullptr);
            EXPECT_GE(t->freq1, 300) << names[i] << " " << code;
            EXPECT_LE(t->freq1, 700) << names[i] << " " << code;
            // A cadence is steady, or pairs of on and off.
            EXPECT_EQ(t->cadenceMs[0] == 0, t->cadenceMs[1] == 0) << names[i] << " " << code;
            EXPECT_EQ(t->cadenceMs[2] == 0, t->cadenceMs[3] == 0) << names[i] << " " << code;
        }
    }
}

// Congestion is never busy tone again: a telephone could not tell the two apart.
TEST(Tones, CongestionDiffersFromBusyEverywhere) {
    for (int i = 0; i < sim::kCountryCount; ++i) {
        const sim::CountryTones& c = sim::TonesOf(i);
        // Fails only when pattern and first level both match. Two tones with the same pattern at
        // different levels are accepted.
        EXPECT_FALSE(SameTone(c.busy, c.congestion) && c.busy.level1Dbm0 == c.congestion.level1Dbm0)
            << c.name;
    }
}

TEST(Tones, UnknownCountryAndCodeFallBack) {
    // 200 is past the end of the table, and the lookup still returns a usable set of tones.
    const sim::CountryTones& c = sim::TonesOf(200);
    EXPECT_EQ(c.dial.freq1, 425);
    EXPECT_EQ(c.busy.cadenceMs[0], 500);
    EXPECT_EQ(sim::ToneOf(20, 0), nullptr);
    EXPECT_EQ(sim::ToneOf(20, 5), nullptr);
    sim::ToneGenerator gen;
    gen.Set(20, 7);
    // An unknown code leaves the generator at code 0, which must add nothing to the block.
    EXPECT_EQ(gen.Code(), 0);
    int16_t pcm[kBlock] = {};
    gen.Generate(pcm, kBlock);
    for (int16_t s : pcm) {
        ASSERT_EQ(s, 0);
    }
}

// Every tone of every country is recognised as itself within two of its cycles (a steady
// tone within 2.5 s), and nothing else is heard on the way: not the shorter pattern its
// start looks like, nor busy for a congestion that differs only in level.
TEST(Tones, EveryTableToneIsRecognisedAsItselfAndNothingElse) {
    for (int country = 0; country < sim::kCountryCount; ++country) {
        for (int code = 1; code <= 4; ++code) {
            const sim::ToneDef& t = *sim::ToneOf(country, code);
            // For a 500/500 cadence the limit is 2 * 1000 + 100 = 2100 ms. A steady tone has a
            // cycle of 0 and needs its own figure.
            const int byMs = t.cadenceMs[0] == 0 ? 2500 : 2 * CycleMs(t) + 100;
            int first = -1;
            int other = 0;
            // Listens for three times the limit, so the returned code also shows that the tone is
            // still recognised long after it was first heard. For a limit of 2100 ms that is 315
            // blocks.
            EXPECT_EQ(RecogniseAfter(country, code, 3 * byMs / 20, &first, &other), code)
                << sim::TonesOf(country).name << " " << sim::ToneName(code);
            EXPECT_GE(first, 0) << sim::TonesOf(country).name << " " << sim::ToneName(code);
            EXPECT_LE((first + 1) * 20, byMs)
                << sim::TonesOf(country).name << " " << sim::ToneName(code);
            EXPECT_EQ(other, 0) << sim::TonesOf(country).name << " " << sim::ToneName(code)
                                << " heard as " << sim::ToneName(other);
        }
    }
}

TEST(Tones, RecognitionWaitsForTheCadence) {
    struct Case {
        int country;
        int code;
        int notBeforeMs; // the pattern cannot be known sooner
        int byMs;
    };
    const Case cases[] = {
        {69, 2, 1000, 1600}, // USA busy 500/500
        {20, 2, 960, 1500},  // GERMANY busy 480/480
        {20, 1, 1000, 1600}, // GERMANY dial: longer than the 1 s ring-back burst
        {68, 3, 3000, 3300}, // UK ring-back 400/200/400/2000
        {69, 1, 600, 900},   // USA dial: nothing else has its two frequencies
    };
    for (const Case& c : cases) {
        int first = -1;
        // Runs one block past the limit: 1600 ms gives 81 blocks, or 1620 ms. A tone recognised
        // just too late then fails on its time and not as never heard.
        RecogniseAfter(c.country, c.code, c.byMs / 20 + 1, &first);
        ASSERT_GE(first, 0) << c.country << " " << c.code;
        int heardAtMs = (first + 1) * 20;
        EXPECT_GE(heardAtMs, c.notBeforeMs) << c.country << " " << c.code;
        EXPECT_LE(heardAtMs, c.byMs) << c.country << " " << c.code;
    }
}

TEST(Tones, StoppedToneIsForgotten) {
    struct Case {
        int country;
        int code;
    };
    const Case cases[] = {{69, 1}, {69, 2}, {19, 3}, {68, 4}};
    for (const Case& c : cases) {
        sim::ToneGenerator gen;
        sim::ToneRecognizer rec(c.country);
        gen.Set(c.country, c.code);
        // 600 blocks are 12 seconds, enough for the recogniser to settle on the tone before it is
        // stopped.
        for (int b = 0; b < 600; ++b) {
            int16_t pcm[kBlock] = {};
            gen.Generate(pcm, kBlock);
            rec.Feed(pcm, kBlock);
        }
        ASSERT_EQ(rec.Current(), c.code);
        gen.Set(c.country, 0);
        // Silence is fed for 6 seconds, because a stopped tone looks at first like the pause of
        // its own cadence.
        for (int b = 0; b < 300; ++b) {
            int16_t pcm[kBlock] = {};
            gen.Generate(pcm, kBlock);
            rec.Feed(pcm, kBlock);
        }
        EXPECT_EQ(rec.Current(), 0) << c.country << " " << c.code;
    }
}

TEST(Tones, ChangeOfToneIsFollowed) {
    sim::ToneGenerator gen;
    sim::ToneRecognizer rec(20);
    // Works on the same generator and recogniser each time, so each new tone meets a recogniser
    // that still holds the previous one.
    auto run = [&](int blocks) {
        for (int b = 0; b < blocks; ++b) {
            int16_t pcm[kBlock] = {};
            gen.Generate(pcm, kBlock);
            rec.Feed(pcm, kBlock);
        }
    };
    gen.Set(20, 1);
    run(100);
    EXPECT_EQ(rec.Current(), 1);
    gen.Set(20, 2);
    run(150);
    EXPECT_EQ(rec.Current(), 2);
    gen.Set(20, 4);
    run(150);
    EXPECT_EQ(rec.Current(), 4);
    // Reset forgets the tone at once, with no silence fed.
    rec.Reset();
    EXPECT_EQ(rec.Current(), 0);
}

TEST(Tones, OtherSignalsAreNoTone) {
    struct Case {
        const char* what;
        int freq;  // 0: noise
        int level; // peak amplitude
    };
    // A peak of 100 is about -47 dBm0, so the last case has a plausible tone frequency but is very
    // faint.
    const Case cases[] = {{"1 kHz", 1000, 8000}, {"noise", 0, 6000}, {"quiet 425 Hz", 425, 100}};
    for (const Case& c : cases) {
        sim::ToneRecognizer rec(20);
        uint32_t seed = 3;
        for (int i = 0; i < 8000 * 5; i += kBlock) {
            int16_t pcm[kBlock];
            for (int k = 0; k < kBlock; ++k) {
                if (c.freq != 0) {
                    // The phase comes from i + k, the position in the whole signal, so the sine
                    // runs on across block borders without a jump.
                    pcm[k] = static_cast<int16_t>(c.level *
                                                  std::sin(2 * M_PI * c.freq * (i + k) / 8000.0));
                } else {
                    // The fixed seed gives the same noise in every run. The upper 16 bits modulo
                    // 12000, less 6000, give samples from -6000 to 5999.
                    seed = seed * 1103515245u + 12345u;
                    pcm[k] = static_cast<int16_t>(static_cast<int>(seed >> 16) % (2 * c.level) -
                                                  c.level);
                }
            }
            rec.Feed(pcm, kBlock);
            // Checked after every block, so that a tone reported only briefly also fails.
            ASSERT_EQ(rec.Current(), 0) << c.what;
        }
    }
}

TEST(Tones, GeneratorAddsAndRecognizerTakesAnyChunking) {
    sim::ToneGenerator gen;
    sim::ToneRecognizer rec(69);
    gen.Set(69, 2);
    for (int b = 0; b < 100; ++b) {
        int16_t pcm[kBlock];
        for (int16_t& s : pcm) {
            s = 0;
        }
        gen.Generate(pcm, kBlock);
        // Fed in uneven pieces.
        rec.Feed(pcm, 37);
        rec.Feed(pcm + 37, 100);
        rec.Feed(pcm + 137, 23);
    }
    EXPECT_EQ(rec.Current(), 2);
}

// The generator against spandsp's own tone_gen run on every sample with the tone's cadence:
// every table tone, over several cadence cycles, taken in uneven pieces.
TEST(Tones, GeneratorFollowsSpandspsToneGenerator) {
    constexpr int kSamples = 8000 * 12;
    // The sizes are used in turn, so cadence steps fall at varying places within a piece, and a
    // piece may be a single sample.
    constexpr int kPieces[] = {37, 160, 23, 400, 1};
    for (int country = 0; country < sim::kCountryCount; ++country) {
        for (int code = 1; code <= 4; ++code) {
            const sim::ToneDef& t = *sim::ToneOf(country, code);
            const bool modulated = t.modulationHz > 0;
            const int* c = t.cadenceMs;
            const bool steady = c[0] == 0;
            tone_gen_descriptor_t desc;
            // A negative second frequency tells spandsp to modulate the first one, and the second
            // level then carries the depth. A steady tone is written as 1000 ms on with no pause;
            // the final 1 repeats it without end.
            tone_gen_descriptor_init(
                &desc, t.freq1, t.level1Dbm0, modulated ? -t.modulationHz : t.freq2,
                modulated ? t.modulationDepth : t.level2Dbm0, steady ? 1000 : c[0],
                steady ? 0 : c[1], steady ? 0 : c[2], steady ? 0 : c[3], 1);
            tone_gen_state_t ref;
            tone_gen_init(&ref, &desc);
            std::vector<int16_t> expected(kSamples);
            tone_gen(&ref, expected.data(), kSamples);

            sim::ToneGenerator gen;
            gen.Set(country, code);
            std::vector<int16_t> got(kSamples, 0);
            for (int at = 0, piece = 0; at < kSamples; ++piece) {
                // The last piece is cut to what is left, so the generator never writes past the
                // buffer.
                const int n = std::min(kPieces[piece % std::size(kPieces)], kSamples - at);
                gen.Generate(got.data() + at, n);
                at += n;
            }
            int peak = 0;
            for (const int16_t v : expected) {
                peak = std::max(peak, std::abs(static_cast<int>(v)));
            }
            // spandsp's oscillators step their phase by a float-rounded amount, so they drift
            // from the exact period by a fraction of a degree over these seconds; the period
            // itself is spandsp's. Anything else (a step of the cadence a sample early or
            // late, a wrong phase, level or frequency) is far larger than this.
            const int tolerance = 1 + peak / 200;
            int worst = 0;
            int worstAt = 0;
            for (int i = 0; i < kSamples; ++i) {
                const int diff = std::abs(got[i] - expected[i]);
                if (diff > worst) {
                    worst = diff;
                    worstAt = i;
                }
            }
            EXPECT_LE(worst, tolerance) << sim::TonesOf(country).name << " " << sim::ToneName(code)
                                        << " peak " << peak << " at sample " << worstAt;
        }
    }
}

TEST(Tones, PeriodsAreExactAndShared) {
    struct Case {
        sim::ToneDef tone;
        int samples;
    };
    // The period is 8000 divided by the greatest common divisor of 8000 and the tone's
    // frequencies, modulation included. 350 and 440 Hz share 10, giving 800 samples; 400 Hz
    // modulated at 25 Hz gives 320. The cadence has no part in it, as the 500/500 case shows.
    const Case cases[] = {
        {{350, 440, {0}, -13, -13, 0, 0}, 800}, {{425, 0, {0}, -10, 0, 0, 0}, 320},
        {{400, 0, {0}, -10, 0, 25, 50}, 320},   {{420, 0, {0}, -10, 0, 40, 90}, 400},
        {{401, 0, {0}, -10, 0, 0, 0}, 8000},    {{480, 620, {500, 500}, -24, -24, 0, 0}, 400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sim::TonePeriodSamples(c.tone), c.samples) << c.tone.freq1;
        const auto period = sim::TonePeriodOf(c.tone);
        ASSERT_EQ(period->length, c.samples);
        ASSERT_EQ(period->samples.size(), static_cast<size_t>(c.samples + sim::TonePeriod::kRun));
        // The period is followed by kRun samples that repeat its start, so a run of that length
        // can be read from any position in the period without wrapping. The modulo covers a run
        // longer than the period.
        for (int i = 0; i < sim::TonePeriod::kRun; ++i) {
            EXPECT_EQ(period->samples[static_cast<size_t>(c.samples + i)],
                      period->samples[static_cast<size_t>(i % c.samples)]);
        }
        EXPECT_EQ(sim::TonePeriodOf(c.tone), period) << "one period for every generator";
    }
}

} // namespace
