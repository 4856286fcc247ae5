// The signal pane's arithmetic: the spectrum's levels against the card's dBm0, its peak hold,
// the presence runs and their labels, and the expected cadence's layout.
#include "benchwin/core/MeterBallistics.h"
#include "benchwin/core/SignalBands.h"
#include "benchwin/core/SignalTimeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A 0 dBm0 sine peaks 3.14 dB below full scale, as the card's generators make it.
double AmplitudeOf(double dbm0) {
    return 32768.0 * std::pow(10.0, (dbm0 - 3.14) / 20.0);
}

std::vector<int16_t> Tones(const std::vector<std::pair<double, double>>& hzDbm0, int n) {
    std::vector<int16_t> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double v = 0.0;
        for (const auto& [hz, dbm0] : hzDbm0) {
            v += AmplitudeOf(dbm0) * std::sin(2.0 * std::numbers::pi * hz * i / 8000.0 + 0.3);
        }
        x[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(v));
    }
    return x;
}

TEST(SignalBands, ScaleReadsTheCardsDbm0) {
    EXPECT_NEAR(SineDbm0(AmplitudeOf(0.0)), 0.0, 1e-9);
    EXPECT_NEAR(SineDbm0(AmplitudeOf(-13.0)), -13.0, 1e-9);
    EXPECT_EQ(SineDbm0(0.0), kSpectrumFloorDbm0);
    EXPECT_EQ(SineDbm0(0.001), kSpectrumFloorDbm0);
    EXPECT_EQ(SpectrumFraction(kSpectrumFloorDbm0 - 10), 0.0);
    EXPECT_EQ(SpectrumFraction(kSpectrumTopDbm0), 1.0);
    EXPECT_NEAR(SpectrumFraction((kSpectrumFloorDbm0 + kSpectrumTopDbm0) / 2), 0.5, 1e-12);
}

// Each tone reads its level at its nearest bin, whether on a bin or half a step off it, and a
// bin far from every tone reads near the floor.
TEST(SignalBands, BankReadsEachToneAtItsFrequency) {
    const CGoertzelBank bank;
    EXPECT_EQ(bank.Bins(), 341);
    EXPECT_EQ(CGoertzelBank::BinHz(0), 200.0);
    EXPECT_EQ(CGoertzelBank::BinHz(bank.Bins() - 1), 3600.0);
    EXPECT_EQ(CGoertzelBank::BinOf(50.0), 0);
    EXPECT_EQ(CGoertzelBank::BinOf(4000.0), bank.Bins() - 1);
    struct Case {
        std::vector<std::pair<double, double>> tones;
        double quietHz;
    };
    const Case cases[] = {
        {{{425.0, -13.0}}, 1000.0},
        {{{350.0, -13.0}, {440.0, -13.0}}, 2000.0},
        {{{480.0, -24.0}, {620.0, -24.0}}, 3000.0},
        {{{1209.0, -8.0}, {697.0, -10.0}}, 2500.0},
        {{{3400.0, -20.0}}, 600.0},
    };
    for (const Case& c : cases) {
        const std::vector<int16_t> x = Tones(c.tones, 4000);
        std::vector<double> dbm0;
        bank.Measure(x.data(), static_cast<int>(x.size()), &dbm0);
        ASSERT_EQ(dbm0.size(), static_cast<size_t>(bank.Bins()));
        for (const auto& [hz, level] : c.tones) {
            EXPECT_NEAR(dbm0[static_cast<size_t>(CGoertzelBank::BinOf(hz))], level, 0.6) << hz;
        }
        EXPECT_LT(dbm0[static_cast<size_t>(CGoertzelBank::BinOf(c.quietHz))], -55.0) << c.quietHz;
    }
    // Fewer samples than the window: only the last ones count, and silence is the floor.
    std::vector<double> dbm0;
    const std::vector<int16_t> silence(100, 0);
    bank.Measure(silence.data(), 100, &dbm0);
    EXPECT_EQ(dbm0[0], kSpectrumFloorDbm0);
}

TEST(SignalBands, PeakHoldsThenFallsAsTheMetersDo) {
    CPeakHold hold;
    hold.Feed({-10.0, -40.0}, 40);
    hold.Feed({-70.0, -30.0}, 40);
    EXPECT_EQ(hold.Peak()[0], -10.0);
    EXPECT_EQ(hold.Peak()[1], -30.0);
    // Held kPeakHoldMs from the feed that set it, then a step of the meters' fall.
    const int heldFeeds = static_cast<int>(kPeakHoldMs / 40) - 1;
    for (int i = 0; i < heldFeeds; ++i) {
        hold.Feed({-70.0, -70.0}, 40);
    }
    EXPECT_EQ(hold.Peak()[0], -10.0);
    hold.Feed({-70.0, -70.0}, 40);
    EXPECT_NEAR(hold.Peak()[0], -10.0 - kMeterFallDbPerSecond * 0.04, 1e-9);
    for (int t = 0; t < 1000; t += 40) {
        hold.Feed({-70.0, -70.0}, 40);
    }
    EXPECT_LT(hold.Peak()[0], -10.0 - kMeterFallDbPerSecond * 0.9);
    for (int t = 0; t < 5000; t += 40) {
        hold.Feed({-70.0, -70.0}, 40);
    }
    EXPECT_EQ(hold.Peak()[0], kSpectrumFloorDbm0);
    hold.Reset();
    EXPECT_TRUE(hold.Peak().empty());
}

// Blocks from a compact picture: '-' silence, '#' loud, 'b' loud with busy recognised, 'B'
// silent with busy still recognised,
// 'r' ring on, a digit loud with that digit.
std::vector<BlockMark> Marks(const std::string& picture) {
    std::vector<BlockMark> marks;
    for (char c : picture) {
        BlockMark m;
        m.dbm0 = c == '-' || c == 'B' ? -100.0 : c == 'q' ? -50.0 : -20.0;
        m.tone = c == 'b' || c == 'B' ? 2 : 0;
        m.ringOn = c == 'r';
        m.digit = c >= '0' && c <= '9' ? c : 0;
        if (c == 'r') {
            m.dbm0 = -100.0; // the bell's current is no audio
        }
        marks.push_back(m);
    }
    return marks;
}

TEST(SignalTimeline, RunsAreLabelledWithWhatWasRecognised) {
    struct Case {
        const char* picture;
        std::vector<PresenceRun> runs;
    };
    const Case cases[] = {
        {"", {}},
        {"----q---", {}}, // below the presence threshold
        {"###", {{0, 2, ""}}},
        // The recogniser names the burst late, even in the block after it.
        {"--###B---##b-", {{2, 4, "busy"}, {9, 11, "busy"}}},
        {"rrr---#5#--rr", {{0, 2, "ring"}, {6, 8, ""}, {11, 12, "ring"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PresenceRuns(Marks(c.picture)), c.runs) << c.picture;
    }
    EXPECT_EQ(DigitMarks(Marks("--1--#2-")), (std::vector<DigitMark>{{2, '1'}, {6, '2'}}));
}

TEST(SignalTimeline, CadenceIsLaidFromItsAnchor) {
    struct Case {
        std::vector<int> cadence;
        int64_t anchor, from, to;
        std::vector<Span> spans;
    };
    const Case cases[] = {
        {{0}, 300, 0, 1000, {{300, 1000}}}, // steady
        {{}, 300, 0, 1000, {{300, 1000}}},  // steady
        {{500, 500}, 0, 0, 2200, {{0, 500}, {1000, 1500}, {2000, 2200}}},
        {{500, 500}, -700, 0, 1000, {{300, 800}}}, // anchored before the window
        {{400, 200, 400, 2000}, 100, 0, 3500, {{100, 500}, {700, 1100}, {3100, 3500}}},
        {{1000, 4000, 0, 0, 0, 0}, 1000, 0, 10000, {{1000, 2000}, {6000, 7000}}},
        {{300}, 0, 0, 700, {{0, 300}, {300, 600}, {600, 700}}}, // one burst, no pause
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CadenceSpans(c.cadence, c.anchor, c.from, c.to), c.spans) << c.anchor;
    }
}

TEST(SignalTimeline, ExpectationsComeFromTheTable) {
    vardex::ToneSpec busy;
    busy.freq1 = 480;
    busy.freq2 = 620;
    busy.cadenceMs[0] = 500;
    busy.cadenceMs[1] = 500;
    const ExpectedSignal e = ExpectTone(2, busy);
    EXPECT_EQ(e.label, "busy");
    EXPECT_EQ(e.freqsHz, (std::vector<int>{480, 620}));
    EXPECT_EQ(CadenceSpans(e.cadenceMs, 0, 0, 1200), (std::vector<Span>{{0, 500}, {1000, 1200}}));
    vardex::ToneSpec dial;
    dial.freq1 = 425;
    EXPECT_EQ(ExpectTone(1, dial).freqsHz, (std::vector<int>{425}));
    EXPECT_EQ(ExpectTone(0, dial), ExpectedSignal{});
    const int ring[6] = {400, 200, 400, 2000, 0, 0};
    const ExpectedSignal r = ExpectRing(ring);
    EXPECT_EQ(r.label, "ring");
    EXPECT_EQ(r.freqsHz, (std::vector<int>{1200, 2200}));
    // The anchor: the first run of the label, one cut by a full window's start the last choice.
    const std::vector<PresenceRun> runs = {{0, 3, "ring"}, {5, 6, ""}, {9, 12, "ring"}};
    EXPECT_EQ(CadenceAnchor(runs, "ring", true), 9);
    EXPECT_EQ(CadenceAnchor(runs, "ring", false), 0) << "the watch began with the ring";
    EXPECT_EQ(CadenceAnchor({{0, 3, "ring"}}, "ring", true), 0);
    EXPECT_EQ(CadenceAnchor(runs, "busy", false), -1);
    EXPECT_EQ(CadenceAnchor(runs, "", false), -1);
}

} // namespace
