#include "dsp/G711.h"
#include "dsp/SpanDsp.h"
#include "dsp/TonePeriod.h"
#include "dsp/Tones.h"
#include "vardex/countries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kBlock = 160;

// Feeds a country's tone, through µ-law in card-sized blocks, to a recogniser; firstBlock is
// the block it was first heard as heardAs (the tone itself unless given), other the first
// other tone it heard on the way, 0 for none.
int RecogniseAfter(int country, int code, int blocks, int* firstBlock = nullptr,
                   int* other = nullptr, int heardAs = 0) {
    heardAs = heardAs == 0 ? code : heardAs;
    sim::ToneGenerator gen;
    sim::ToneRecognizer rec(country);
    gen.Set(country, code);
    if (firstBlock != nullptr) {
        *firstBlock = -1;
    }
    if (other != nullptr) {
        *other = 0;
    }
    for (int b = 0; b < blocks; ++b) {
        int16_t pcm[kBlock] = {};
        gen.Generate(pcm, kBlock);
        for (int16_t& s : pcm) {
            s = sim::UlawToLinear(sim::LinearToUlaw(s));
        }
        rec.Feed(pcm, kBlock);
        if (firstBlock != nullptr && *firstBlock < 0 && rec.Current() == heardAs) {
            *firstBlock = b;
        }
        if (other != nullptr && *other == 0 && rec.Current() != 0 && rec.Current() != heardAs) {
            *other = rec.Current();
        }
    }
    return rec.Current();
}

int CycleMs(const sim::ToneDef& t) {
    return std::accumulate(std::begin(t.cadenceMs), std::end(t.cadenceMs), 0);
}

// Busy tone again for congestion, but for the level of some bursts (AUSTRALIA's every second
// burst 10 dB down): the two cadences, each repeated, step for step the same.
bool CongestionIsBusyTone(const sim::CountryTones& c) {
    const sim::ToneDef& b = c.busy;
    const sim::ToneDef& g = c.congestion;
    const int nb = sim::CadenceSteps(b);
    const int ng = sim::CadenceSteps(g);
    bool same = b.freq1 == g.freq1 && b.freq2 == g.freq2 && b.modulationHz == g.modulationHz &&
                b.modulationDepth == g.modulationDepth && b.level1Dbm0 == g.level1Dbm0 &&
                b.level2Dbm0 == g.level2Dbm0 && (nb == 0) == (ng == 0);
    for (int i = 0; same && nb != 0 && i < std::lcm(nb, ng); ++i) {
        same = b.cadenceMs[i % nb] == g.cadenceMs[i % ng];
    }
    return same;
}

// What the recogniser reports for a country's tone: busy for a congestion that is busy tone.
int HeardAs(int country, int code) {
    return code == 4 && CongestionIsBusyTone(sim::TonesOf(country)) ? 2 : code;
}

TEST(Tones, NamesOfTheCodes) {
    const char* const expected[] = {"", "dial", "busy", "ringback", "congestion"};
    for (int code = 0; code <= 4; ++code) {
        EXPECT_STREQ(sim::ToneName(code), expected[code]);
    }
    EXPECT_STREQ(sim::ToneName(5), "");
    EXPECT_STREQ(sim::ToneName(-1), "");
}

TEST(Tones, TableFollowsTheConsolesCountryList) {
    const auto& names = vardex::kCountryNames;
    for (int i = 0; i < sim::kCountryCount; ++i) {
        ASSERT_NE(sim::TonesOf(i).name, nullptr) << i;
        EXPECT_STREQ(sim::TonesOf(i).name, names[static_cast<size_t>(i)]) << i;
        for (int code = 1; code <= 4; ++code) {
            const sim::ToneDef* t = sim::ToneOf(i, code);
            ASSERT_NE(t, nullptr);
            EXPECT_GE(t->freq1, 300) << names[static_cast<size_t>(i)] << " " << code;
            EXPECT_LE(t->freq1, 700) << names[static_cast<size_t>(i)] << " " << code;
            // A cadence is steady, or pairs of on and off.
            EXPECT_EQ(sim::CadenceSteps(*t) % 2, 0) << names[static_cast<size_t>(i)] << " " << code;
        }
    }
}

// Where the list gives busy and congestion one tone, the card plays them alike and the
// recogniser reports busy for both; elsewhere congestion is a tone of its own.
TEST(Tones, CongestionIsBusyToneWhereTheListGivesOneTone) {
    const std::set<std::string> oneTone = {"AUSTRALIA", "DENMARK", "ECUADOR", "ELSALVADOR",
                                           "HUNGARY",   "ICELAND", "JAPAN",   "MALTA",
                                           "MEXICO",    "MOROCCO", "OMAN",    "POLAND"};
    for (int i = 0; i < sim::kCountryCount; ++i) {
        const sim::CountryTones& c = sim::TonesOf(i);
        EXPECT_EQ(CongestionIsBusyTone(c), oneTone.count(c.name) == 1) << c.name;
        const int cycle = std::max(CycleMs(c.busy), CycleMs(c.congestion));
        EXPECT_EQ(RecogniseAfter(i, 4, 3 * (2 * cycle + 100) / 20), oneTone.count(c.name) ? 2 : 4)
            << c.name;
    }
}

TEST(Tones, UnknownCountryAndCodeFallBack) {
    const sim::CountryTones& c = sim::TonesOf(200);
    EXPECT_EQ(c.dial.freq1, 425);
    EXPECT_EQ(c.busy.cadenceMs[0], 500);
    EXPECT_EQ(sim::ToneOf(20, 0), nullptr);
    EXPECT_EQ(sim::ToneOf(20, 5), nullptr);
    sim::ToneGenerator gen;
    gen.Set(20, 7);
    EXPECT_EQ(gen.Code(), 0);
    int16_t pcm[kBlock] = {};
    gen.Generate(pcm, kBlock);
    for (int16_t s : pcm) {
        ASSERT_EQ(s, 0);
    }
}

// Every tone of every country is recognised as itself within two of its cycles (a steady
// tone within 2.5 s), and nothing else is heard on the way: not the shorter pattern its
// start looks like, nor busy for a congestion that differs only in level (ROMANIA's). A
// congestion that is busy tone is heard as busy.
TEST(Tones, EveryTableToneIsRecognisedAsItselfAndNothingElse) {
    for (int country = 0; country < sim::kCountryCount; ++country) {
        for (int code = 1; code <= 4; ++code) {
            const sim::ToneDef& t = *sim::ToneOf(country, code);
            const int byMs = t.cadenceMs[0] == 0 ? 2500 : 2 * CycleMs(t) + 100;
            int first = -1;
            int other = 0;
            const int heardAs = HeardAs(country, code);
            EXPECT_EQ(RecogniseAfter(country, code, 3 * byMs / 20, &first, &other, heardAs),
                      heardAs)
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
        for (int b = 0; b < 600; ++b) {
            int16_t pcm[kBlock] = {};
            gen.Generate(pcm, kBlock);
            rec.Feed(pcm, kBlock);
        }
        ASSERT_EQ(rec.Current(), c.code);
        gen.Set(c.country, 0);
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
    rec.Reset();
    EXPECT_EQ(rec.Current(), 0);
}

TEST(Tones, OtherSignalsAreNoTone) {
    struct Case {
        const char* what;
        int freq;  // 0: noise
        int level; // peak amplitude
    };
    const Case cases[] = {{"1 kHz", 1000, 8000}, {"noise", 0, 6000}, {"quiet 425 Hz", 425, 100}};
    for (const Case& c : cases) {
        sim::ToneRecognizer rec(20);
        uint32_t seed = 3;
        for (int i = 0; i < 8000 * 5; i += kBlock) {
            int16_t pcm[kBlock];
            for (int k = 0; k < kBlock; ++k) {
                if (c.freq != 0) {
                    pcm[k] = static_cast<int16_t>(c.level *
                                                  std::sin(2 * M_PI * c.freq * (i + k) / 8000.0));
                } else {
                    seed = seed * 1103515245u + 12345u;
                    pcm[k] = static_cast<int16_t>(static_cast<int>(seed >> 16) % (2 * c.level) -
                                                  c.level);
                }
            }
            rec.Feed(pcm, kBlock);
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

// What spandsp's tone_gen makes of a tone over n samples. Up to four steps and one level it
// steps the cadence itself; a longer cadence, or one with quieter bursts, is its steady tone
// at each burst's level taken on through the bursts, the phase held while off, as tone_gen
// holds it.
std::vector<int16_t> SpandspTone(const sim::ToneDef& t, int n) {
    auto steady = [&](int db, const int* c) {
        const bool modulated = t.modulationHz > 0;
        tone_gen_descriptor_t desc;
        tone_gen_descriptor_init(
            &desc, t.freq1, t.level1Dbm0 + db, modulated ? -t.modulationHz : t.freq2,
            modulated ? t.modulationDepth : t.level2Dbm0 + db, c[0], c[1], c[2], c[3], 1);
        tone_gen_state_t gen;
        tone_gen_init(&gen, &desc);
        std::vector<int16_t> out(static_cast<size_t>(n));
        tone_gen(&gen, out.data(), n);
        return out;
    };
    const int steps = sim::CadenceSteps(t);
    const bool quieter =
        std::any_of(std::begin(t.stepDb), std::end(t.stepDb), [](int db) { return db != 0; });
    if (steps <= 4 && !quieter) {
        const int* c = t.cadenceMs;
        const int cadence[4] = {steps == 0 ? 1000 : c[0], steps == 0 ? 0 : c[1], c[2], c[3]};
        return steady(0, cadence);
    }
    const int none[4] = {1000, 0, 0, 0};
    std::map<int, std::vector<int16_t>> steadyAt; // by the bursts' dB
    std::vector<int16_t> out(static_cast<size_t>(n), 0);
    size_t on = 0;
    for (int at = 0, step = 0; at < n; step = (step + 1) % steps) {
        const int len = std::min(n - at, t.cadenceMs[step] * 8);
        if (step % 2 == 0) {
            auto burst = steadyAt.find(t.stepDb[step]);
            if (burst == steadyAt.end()) {
                burst = steadyAt.emplace(t.stepDb[step], steady(t.stepDb[step], none)).first;
            }
            std::copy_n(burst->second.begin() + static_cast<long>(on), len, out.begin() + at);
            on += static_cast<size_t>(len);
        }
        at += len;
    }
    return out;
}

// The generator against spandsp's own tone_gen run on every sample with the tone's cadence:
// every table tone, over several cadence cycles, taken in uneven pieces.
TEST(Tones, GeneratorFollowsSpandspsToneGenerator) {
    constexpr int kSamples = 8000 * 12;
    constexpr int kPieces[] = {37, 160, 23, 400, 1};
    for (int country = 0; country < sim::kCountryCount; ++country) {
        for (int code = 1; code <= 4; ++code) {
            const sim::ToneDef& t = *sim::ToneOf(country, code);
            const std::vector<int16_t> expected = SpandspTone(t, kSamples);

            sim::ToneGenerator gen;
            gen.Set(country, code);
            std::vector<int16_t> got(kSamples, 0);
            for (int at = 0, piece = 0; at < kSamples; ++piece) {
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
    auto tone = [](int hz1, int hz2, int dbm0, int byHz = 0, int depth = 0) {
        sim::ToneDef t{};
        t.freq1 = hz1;
        t.freq2 = hz2;
        t.level1Dbm0 = dbm0;
        t.level2Dbm0 = hz2 != 0 ? dbm0 : 0;
        t.modulationHz = byHz;
        t.modulationDepth = depth;
        return t;
    };
    const Case cases[] = {
        {tone(350, 440, -13), 800},       {tone(425, 0, -10), 320},
        {tone(400, 0, -10, 25, 50), 320}, {tone(420, 0, -10, 40, 90), 400},
        {tone(401, 0, -10), 8000},        {tone(480, 620, -24), 400},
        {tone(414, 0, -16), 4000},        {tone(425, 0, -10, 24, 100), 8000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sim::TonePeriodSamples(c.tone), c.samples) << c.tone.freq1;
        const auto period = sim::TonePeriodOf(c.tone);
        ASSERT_EQ(period->length, c.samples);
        ASSERT_EQ(period->samples.size(), static_cast<size_t>(c.samples + sim::TonePeriod::kRun));
        for (int i = 0; i < sim::TonePeriod::kRun; ++i) {
            EXPECT_EQ(period->samples[static_cast<size_t>(c.samples + i)],
                      period->samples[static_cast<size_t>(i % c.samples)]);
        }
        EXPECT_EQ(sim::TonePeriodOf(c.tone), period) << "one period for every generator";
    }
}

} // namespace
