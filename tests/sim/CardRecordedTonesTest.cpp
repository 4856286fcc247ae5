// What the card sends, recorded at the far end and read with an analysis of its own: every
// country's tones at their levels per frequency, with their cadence, modulated tones as
// modulated; caller ID with its channel seizure and mark signal.
#include "CardSignals.h"
#include "SignalAnalysis.h"

#include "dsp/Tones.h"

#include <numeric>
#include <string>

namespace {

using namespace cardtest;

constexpr int kPhone = 0;
constexpr int kLine = 4;

// What telephone kPhone heard over the next ms, decoded.
std::vector<int16_t> RecordPhone(const vardex::Bench* bench, int ms) {
    std::vector<int16_t> out;
    for (int done = 0; done < ms; done += 1000) {
        bench->card->Advance(1000); // the 50 blocks the telephone keeps
        for (uint8_t b : bench->phones->PhoneLastBlocks(kPhone)) {
            out.push_back(sim::UlawToLinear(b));
        }
    }
    return out;
}

struct Component {
    double hz;
    double dbm0;
};

// The frequencies a tone is made of and their levels: a modulated carrier has a side band
// at each side, at depth / 2 of its amplitude.
std::vector<Component> ComponentsOf(const sim::ToneDef& t) {
    std::vector<Component> out{{double(t.freq1), double(t.level1Dbm0)}};
    if (t.freq2 != 0) {
        out.push_back({double(t.freq2), double(t.level2Dbm0)});
    }
    if (t.modulationHz != 0) {
        const double side = t.level1Dbm0 + 20 * std::log10(t.modulationDepth / 200.0);
        out.push_back({double(t.freq1 - t.modulationHz), side});
        out.push_back({double(t.freq1 + t.modulationHz), side});
    }
    return out;
}

int CycleMs(const sim::ToneDef& t) {
    return std::accumulate(std::begin(t.cadenceMs), std::end(t.cadenceMs), 0);
}

double Ms(const OnOffRun& r) {
    return static_cast<double>(r.to - r.from) / 8.0;
}

std::string What(int country, int code) {
    return std::string(sim::TonesOf(country).name) + " " + sim::ToneName(code);
}

// The on and off runs after the first rise, each against its step of the cadence, and each
// burst's level against the first's.
void ExpectCadence(const std::vector<int16_t>& x, const std::vector<OnOffRun>& runs,
                   const sim::ToneDef& t, const std::string& what) {
    const int steps = sim::CadenceSteps(t);
    size_t first = 0;
    while (first < runs.size() && !runs[first].on) {
        ++first;
    }
    ASSERT_LT(first, runs.size()) << what << ": nothing sent";
    if (steps == 0) {
        EXPECT_EQ(runs.size() - first, 1u) << what << ": not steady";
        return;
    }
    // Two whole cycles; the run still going at the end of the recording is left out.
    ASSERT_GE(runs.size() - first, static_cast<size_t>(2 * steps + 1)) << what;
    auto dbOf = [&](const OnOffRun& r) {
        return 10 * std::log10(MeanPower(x, r.from + 160, r.to - 160));
    };
    const double firstDb = dbOf(runs[first]);
    // A fully modulated tone's envelope stays under the runs' threshold for some 3.5 ms about
    // each trough, which may fall at a burst's edge.
    const double toleranceMs = t.modulationHz != 0 && t.modulationDepth > 90 ? 6.0 : 3.0;
    for (int k = 0; k < 2 * steps; ++k) {
        const OnOffRun& r = runs[first + k];
        EXPECT_NEAR(Ms(r), t.cadenceMs[k % steps], toleranceMs) << what << " step " << k;
        if (r.on) {
            EXPECT_NEAR(dbOf(r) - firstDb, t.stepDb[k % steps] - t.stepDb[0], 0.5)
                << what << " burst of step " << k;
        }
    }
}

// The tone's frequencies and side bands at their levels in its longest burst at the tone's
// own level (less 20 ms at each edge), nothing else beside them, and its envelope's
// modulation.
void ExpectComponents(const std::vector<int16_t>& x, const std::vector<OnOffRun>& runs,
                      const sim::ToneDef& t, const std::string& what) {
    double loudest = 0;
    for (const OnOffRun& r : runs) {
        loudest = r.on ? std::max(loudest, MeanPower(x, r.from, r.to)) : loudest;
    }
    const OnOffRun* on = nullptr;
    for (const OnOffRun& r : runs) {
        if (r.on && MeanPower(x, r.from, r.to) > loudest / 1.26 &&
            (on == nullptr || r.to - r.from > on->to - on->from)) {
            on = &r;
        }
    }
    ASSERT_NE(on, nullptr) << what;
    const size_t from = on->from + 160;
    const size_t to = on->to - 160;
    double accounted = 0;
    for (const Component& c : ComponentsOf(t)) {
        const double a = HannAmplitude(x, c.hz, from, to);
        EXPECT_NEAR(AmplitudeToDbm0(a), c.dbm0, 0.5) << what << " at " << c.hz << " Hz";
        accounted += a * a / 2;
    }
    // µ-law's noise is some 38 dB down.
    EXPECT_GT(accounted / MeanPower(x, from, to), 0.97) << what;
    const double depth = t.modulationHz != 0 ? t.modulationDepth / 100.0 : 0.0;
    const double byHz = t.modulationHz != 0 ? t.modulationHz : 25.0;
    EXPECT_NEAR(ModulationDepth(x, byHz, from, to), depth, 0.05)
        << what << " modulation at " << byHz << " Hz";
}

// Each tone the card plays to a telephone.
TEST_F(CardFixture, EveryCountrysTonesAtTheirLevelsCadencesAndModulation) {
    for (int country = 0; country < sim::kCountryCount; ++country) {
        for (int code = 1; code <= 4; ++code) {
            const sim::ToneDef& t = *sim::ToneOf(country, code);
            const std::string what = What(country, code);
            OpenClean(static_cast<uint8_t>(country));
            bench->phones->PhoneOffhook(kPhone);
            ASSERT_EQ(Send(CMD_SET_TONE, kPhone, {static_cast<uint8_t>(code)}), 0u);
            const std::vector<int16_t> x =
                RecordPhone(bench, std::max(2000, 2 * CycleMs(t) + 1000));
            ASSERT_EQ(QV_DeviceIoClose(), 0u);
            const std::vector<OnOffRun> runs = Runs(x);
            ExpectCadence(x, runs, t, what);
            ExpectComponents(x, runs, t, what);
        }
    }
}

// The dial tone an exchange line gives the card when seized, as the card captures it.
TEST_F(CardFixture, EveryCountrysDialToneFromTheExchangeAsCaptured) {
    for (int country = 0; country < sim::kCountryCount; ++country) {
        const sim::ToneDef& t = *sim::ToneOf(country, TONE_DIAL);
        const std::string what = What(country, TONE_DIAL) + " from the exchange";
        OpenClean(static_cast<uint8_t>(country));
        ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
        bench->card->Advance(static_cast<uint32_t>(std::max(2000, 2 * CycleMs(t) + 1000)));
        const std::vector<int16_t> x = Captured(probe, kLine);
        ASSERT_EQ(QV_DeviceIoClose(), 0u);
        const std::vector<OnOffRun> runs = Runs(x);
        ExpectCadence(x, runs, t, what);
        ExpectComponents(x, runs, t, what);
    }
}

// On-hook caller ID, to a telephone and from an exchange line to the card: 300 bits of
// channel seizure, then 180 of mark before the message (80 is a call-waiting alert's), and
// demodulated, nothing before the seizure.
TEST_F(CardFixture, CallerIdComesAfterSeizureAnd180MarkBits) {
    OpenClean();
    ASSERT_EQ(Ring(kPhone, "5551234", "ALICE"), 0u);
    const std::vector<int16_t> toPhone = RecordPhone(bench, 4000);
    ASSERT_TRUE(bench->lines->LineRing(kLine, "0123456789", "BOB SMITH"));
    bench->card->Advance(4000);
    const std::vector<int16_t> toCard = Captured(probe, kLine);
    ASSERT_EQ(bench->phones->PhoneCallerNumber(kPhone), "5551234");
    ASSERT_EQ(probe.OfType(FXO_CALLERID, kLine).size(), 1u);
    for (const auto* x : {&toPhone, &toCard}) {
        const MarkStretch mark = LongestMark(*x);
        EXPECT_NEAR(mark.bits, 180, 2) << (x == &toPhone ? "telephone" : "card");
        EXPECT_NEAR(mark.startBits, 300, 2) << (x == &toPhone ? "telephone" : "card");
        EXPECT_EQ(BitsText(FskBits(*x), 481), OnHookPreamble())
            << (x == &toPhone ? "telephone" : "card");
    }
}

} // namespace
