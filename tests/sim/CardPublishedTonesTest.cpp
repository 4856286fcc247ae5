// What the card plays, recorded and measured, against the tones public sources publish
// (data/published_tones.csv, written from those sources, not from the card's table): the
// frequencies found in the spectrum of a burst, a modulation from its side bands, the cadence
// from the on and off runs, the levels where published. An entry with no source, or whose
// source looks misprinted, is kept as it was and not measured here.
#include "CardSignals.h"
#include "SignalAnalysis.h"

#include "dsp/Tones.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace cardtest;

constexpr int kPhone = 0;
constexpr int kLine = 4;
// The cadence's steps within 10 ms; frequencies within 1 Hz; levels within 0.5 dB.
constexpr double kStepMs = 10;
constexpr double kHz = 1;
constexpr double kDb = 0.5;

struct Range {
    double lo = 0;
    double hi = 0;
    bool Holds(double v, double tolerance) const {
        return v >= lo - tolerance && v <= hi + tolerance;
    }
};

// "375", "150-200" or, for levels, "-16..-10".
Range RangeOf(const std::string& s, const std::string& dash) {
    const size_t at = s.find(dash, s[0] == '-' ? 1 : 0);
    if (at == std::string::npos) {
        return {std::stod(s), std::stod(s)};
    }
    return {std::stod(s.substr(0, at)), std::stod(s.substr(at + dash.size()))};
}

std::vector<std::string> Split(const std::string& s, char by) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, by);) {
        out.push_back(part);
    }
    if (!s.empty() && s.back() == by) {
        out.emplace_back();
    }
    return out;
}

// One of a row's frequency alternatives: frequencies sent together, or a modulated carrier.
struct Alternative {
    std::vector<double> together;
    std::optional<Range> modulation;
};

struct Published {
    std::string country;
    std::string tone;
    std::string status;
    std::string variant;
    std::vector<Alternative> alternatives;
    std::optional<Range> depth; // percent
    std::vector<Range> cadence; // empty: continuous
    std::optional<Range> level; // dBm0 of each frequency
    bool levelAsBusy = false;
    std::vector<double> bursts; // dB, each burst against the first
    std::string Name() const {
        return country + " " + tone + (variant.empty() ? "" : " (" + variant + ")");
    }
};

std::vector<Published> ReadPublished() {
    std::ifstream in(PUBLISHED_TONES_CSV);
    std::vector<Published> rows;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (header) {
            header = false;
            continue;
        }
        const std::vector<std::string> f = Split(line, ',');
        EXPECT_EQ(f.size(), 10u) << line;
        if (f.size() != 10) {
            continue;
        }
        Published p;
        p.country = f[0];
        p.tone = f[1];
        p.status = f[2];
        p.variant = f[3];
        for (const std::string& a : Split(f[4], '|')) {
            Alternative alt;
            const size_t x = a.find('x');
            for (const std::string& hz : Split(a.substr(0, x), '+')) {
                alt.together.push_back(std::stod(hz));
            }
            if (x != std::string::npos) {
                alt.modulation = RangeOf(a.substr(x + 1), "-");
            }
            p.alternatives.push_back(alt);
        }
        if (!f[5].empty()) {
            p.depth = RangeOf(f[5], "-");
        }
        if (f[6] != "continuous" && !f[6].empty()) {
            for (const std::string& step : Split(f[6], '/')) {
                p.cadence.push_back(RangeOf(step, "-"));
            }
        }
        p.levelAsBusy = f[7] == "busy";
        if (!f[7].empty() && !p.levelAsBusy) {
            p.level = RangeOf(f[7], "..");
        }
        if (!f[8].empty()) {
            for (const std::string& db : Split(f[8], '/')) {
                p.bursts.push_back(std::stod(db));
            }
        }
        rows.push_back(p);
    }
    return rows;
}

struct Component {
    double hz;
    double amplitude;
    double Dbm0() const { return AmplitudeToDbm0(amplitude); }
};

// What was measured of a recording.
struct Measured {
    std::vector<double> runsMs;  // on, off, on, ... from the first rise; the last run left out
    bool steady = false;         // on from the first rise to the end
    std::vector<double> burstDb; // each burst's mean level, as the runs have them
    std::vector<Component> components; // of the longest of the loudest bursts, lowest first
    double accounted = 0;              // the share of that burst's power they hold
};

// The amplitude at hz of x[from, to) through a Hann window, windowed once beforehand.
double WindowedAmplitude(const std::vector<double>& w, double windowSum, double hz) {
    const double c = 2 * std::cos(2 * M_PI * hz / 8000.0);
    double s1 = 0, s2 = 0;
    for (double v : w) {
        const double s = v + c * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / windowSum;
}

// The spectrum's peaks over 20 to 3900 Hz in a quarter of a second of the burst (every 2 Hz,
// through a Hann window, so that side bands 16 Hz apart stand apart), those within 25 dB of
// the strongest (the window's side lobes are 31 dB down, µ-law's noise more), each then
// placed to a tenth of a hertz over the whole burst.
std::vector<Component> Peaks(const std::vector<int16_t>& x, size_t from, size_t to) {
    auto windowed = [&](size_t n) {
        std::vector<double> w(n);
        double sum = 0;
        for (size_t i = 0; i < n; ++i) {
            const double hann =
                0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n));
            w[i] = hann * x[from + i];
            sum += hann;
        }
        return std::pair{w, sum};
    };
    const auto [scan, scanSum] = windowed(std::min<size_t>(to - from, 2000));
    std::vector<double> grid;
    for (double hz = 20; hz <= 3900; hz += 2) {
        grid.push_back(WindowedAmplitude(scan, scanSum, hz));
    }
    const double strongest = *std::max_element(grid.begin(), grid.end());
    const auto [whole, wholeSum] = windowed(std::min<size_t>(to - from, 8000));
    std::vector<Component> peaks;
    for (size_t k = 1; k + 1 < grid.size(); ++k) {
        if (grid[k] < grid[k - 1] || grid[k] <= grid[k + 1] ||
            grid[k] < strongest * std::pow(10.0, -25 / 20.0)) {
            continue;
        }
        Component best{0, 0};
        for (double hz = 20 + 2.0 * k - 2; hz <= 20 + 2.0 * k + 2; hz += 0.1) {
            const double a = WindowedAmplitude(whole, wholeSum, hz);
            best = a > best.amplitude ? Component{hz, a} : best;
        }
        peaks.push_back(best);
    }
    return peaks;
}

Measured Measure(const std::vector<int16_t>& x) {
    Measured m;
    const std::vector<OnOffRun> runs = Runs(x);
    size_t first = 0;
    while (first < runs.size() && !runs[first].on) {
        ++first;
    }
    if (first == runs.size()) {
        return m;
    }
    m.steady = first + 1 == runs.size() && runs[first].to == x.size();
    double loudest = 0;
    for (size_t k = first; k + 1 < runs.size() || (m.steady && k < runs.size()); ++k) {
        const OnOffRun& r = runs[k];
        m.runsMs.push_back(static_cast<double>(r.to - r.from) / 8.0);
        if (r.on && r.to - r.from > 400) {
            const double p = MeanPower(x, r.from + 160, r.to - 160);
            m.burstDb.push_back(10 * std::log10(p));
            loudest = std::max(loudest, p);
        }
    }
    const OnOffRun* on = nullptr;
    for (size_t k = first; k < runs.size(); ++k) {
        const OnOffRun& r = runs[k];
        if (r.on && r.to - r.from > 400 &&
            MeanPower(x, r.from + 160, r.to - 160) > loudest / 1.26 &&
            (on == nullptr || r.to - r.from > on->to - on->from)) {
            on = &r;
        }
    }
    if (on == nullptr) {
        return m;
    }
    const size_t from = on->from + 160;
    const size_t to = on->to - 160;
    m.components = Peaks(x, from, to);
    double power = 0;
    for (const Component& c : m.components) {
        const double a = HannAmplitude(x, c.hz, from, to);
        power += a * a / 2;
    }
    m.accounted = power / MeanPower(x, from, to);
    std::sort(m.components.begin(), m.components.end(),
              [](const Component& a, const Component& b) { return a.hz < b.hz; });
    return m;
}

std::string Num(double v) {
    std::ostringstream s;
    s.precision(4);
    s << v;
    return s.str();
}

std::string Describe(const Measured& m) {
    std::ostringstream s;
    s.precision(4);
    s << "measured";
    for (const Component& c : m.components) {
        s << " " << c.hz << " Hz at " << c.Dbm0() << " dBm0;";
    }
    s << " accounted " << m.accounted << ";" << (m.steady ? " steady" : " runs");
    for (size_t k = 0; !m.steady && k < m.runsMs.size() && k < 14; ++k) {
        s << (k == 0 ? " " : "/") << m.runsMs[k];
    }
    return s.str();
}

// Why the frequencies measured are not the alternative, "" when they are; the depth in %.
std::string FrequenciesMismatch(const Alternative& a, const Measured& m,
                                const std::optional<Range>& depth) {
    const std::vector<Component>& c = m.components;
    if (!a.modulation) {
        if (c.size() != a.together.size()) {
            return "not " + Num(static_cast<double>(a.together.size())) + " frequencies";
        }
        std::vector<double> want = a.together;
        std::sort(want.begin(), want.end());
        for (size_t k = 0; k < c.size(); ++k) {
            if (std::abs(c[k].hz - want[k]) > kHz) {
                return "no " + Num(want[k]) + " Hz";
            }
            // Frequencies sent together are sent alike.
            if (std::abs(c[k].Dbm0() - c[0].Dbm0()) > 3) {
                return "unequal levels";
            }
        }
        return "";
    }
    if (c.size() != 3) {
        return "no carrier with two side bands";
    }
    const double byHz = (c[2].hz - c[0].hz) / 2;
    if (std::abs(c[1].hz - a.together[0]) > kHz || !a.modulation->Holds(byHz, kHz) ||
        std::abs(c[1].hz - c[0].hz - byHz) > kHz) {
        return "modulation by " + Num(byHz) + " Hz";
    }
    // Each side band half the depth of the carrier's amplitude.
    const double percent = 100 * (c[0].amplitude + c[2].amplitude) / c[1].amplitude;
    if (std::abs(c[0].Dbm0() - c[2].Dbm0()) > 1 || percent > 100 + 3) {
        return "side bands unlike a modulation's";
    }
    if (depth ? !depth->Holds(percent, 3) : percent < 10) {
        return "depth " + Num(percent) + " %";
    }
    return "";
}

// The runs against the published cadence, repeated, in whichever of its phases they begin.
std::string CadenceMismatch(const std::vector<Range>& cadence, const Measured& m) {
    if (cadence.empty()) {
        return m.steady ? "" : "not steady";
    }
    const size_t steps = cadence.size();
    if (m.steady || m.runsMs.size() < 2 * steps) {
        return "fewer than two cycles of runs";
    }
    for (size_t phase = 0; phase < steps; phase += 2) {
        bool fits = true;
        for (size_t k = 0; k < m.runsMs.size() && fits; ++k) {
            fits = cadence[(phase + k) % steps].Holds(m.runsMs[k], kStepMs);
        }
        if (fits) {
            return "";
        }
    }
    return "cadence";
}

// Each burst against the first, in the published pattern from some burst of it on; alike
// where none is published.
std::string BurstsMismatch(const std::vector<double>& bursts, const Measured& m) {
    const std::vector<double> pattern = bursts.empty() ? std::vector<double>{0} : bursts;
    for (size_t phase = 0; phase < pattern.size(); ++phase) {
        bool fits = true;
        for (size_t k = 0; k < m.burstDb.size() && fits; ++k) {
            const double want = pattern[(phase + k) % pattern.size()] - pattern[phase];
            fits = std::abs(m.burstDb[k] - m.burstDb[0] - want) <= (bursts.empty() ? kDb : 1.5);
        }
        if (fits) {
            return "";
        }
    }
    return "burst levels";
}

std::string Mismatch(const Published& p, const Measured& m, const Measured* busy) {
    if (m.accounted < 0.97) {
        return "more than the frequencies found";
    }
    std::string why = "frequencies";
    for (const Alternative& a : p.alternatives) {
        const std::string w = FrequenciesMismatch(a, m, p.depth);
        if (w.empty()) {
            why.clear();
            break;
        }
        why = w;
    }
    if (!why.empty()) {
        return why;
    }
    if (const std::string w = CadenceMismatch(p.cadence, m); !w.empty()) {
        return w;
    }
    if (const std::string w = BurstsMismatch(p.bursts, m); !w.empty()) {
        return w;
    }
    // The level of each frequency, or of the carrier (the strongest component).
    for (const Component& c : m.components) {
        const bool carrier = m.components.size() != 3 || &c == &m.components[1];
        if (carrier && p.level && !p.level->Holds(c.Dbm0(), kDb)) {
            return "level " + Num(c.Dbm0()) + " dBm0";
        }
        if (carrier && p.levelAsBusy &&
            (busy == nullptr || busy->components.empty() ||
             std::abs(c.Dbm0() - busy->components[0].Dbm0()) > kDb)) {
            return "level unlike busy tone's";
        }
    }
    return "";
}

double LongestCycleMs(const std::vector<const Published*>& rows) {
    double longest = 0;
    for (const Published* p : rows) {
        double cycle = 0;
        for (const Range& r : p->cadence) {
            cycle += r.hi;
        }
        longest = std::max(longest, cycle);
    }
    return longest;
}

// The published rows of each country's tone (by the console's list and tone code).
using Index = std::map<std::pair<int, int>, std::vector<const Published*>>;

int CodeOf(const std::string& tone) {
    for (int code = 1; code <= 4; ++code) {
        if (tone == sim::ToneName(code)) {
            return code;
        }
    }
    return 0;
}

class PublishedTones : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        rows = ReadPublished();
        for (const Published& p : rows) {
            const int country = sim::CountryIndexNamed(p.country.c_str());
            const int code = CodeOf(p.tone);
            ASSERT_GE(country, 0) << p.Name();
            ASSERT_NE(code, 0) << p.Name();
            statuses[{country, code}].insert(p.status);
            if (p.status == "published") {
                published[{country, code}].push_back(&p);
            }
        }
    }

    // Records ms of what the telephone hears.
    std::vector<int16_t> HeardByPhone(int ms) {
        std::vector<int16_t> out;
        for (int done = 0; done < ms; done += 1000) {
            bench->card->Advance(1000); // the 50 blocks the telephone keeps
            for (uint8_t b : bench->phones->PhoneLastBlocks(kPhone)) {
                out.push_back(sim::UlawToLinear(b));
            }
        }
        return out;
    }

    // A tone's recording against its published rows: one of them is what was played.
    void ExpectPublished(int country, int code, const std::vector<int16_t>& x,
                         const std::string& where, std::map<int, Measured>* measured) {
        const Measured m = Measure(x);
        (*measured)[code] = m;
        const auto busy = measured->find(2);
        std::string why;
        for (const Published* p : published[{country, code}]) {
            const std::string w =
                Mismatch(*p, m, busy == measured->end() ? nullptr : &busy->second);
            if (w.empty()) {
                return;
            }
            why += "\n  not " + p->Name() + ": " + w;
        }
        ADD_FAILURE() << sim::TonesOf(country).name << " " << sim::ToneName(code) << where << ", "
                      << Describe(m) << why;
    }

    int RecordingMs(int country, int code) {
        return static_cast<int>(
            std::max(3000.0, 2 * LongestCycleMs(published[{country, code}]) + 1000));
    }

    std::vector<Published> rows;
    Index published;
    std::map<std::pair<int, int>, std::set<std::string>> statuses;
};

// The file covers every country's four tones, each with one status: published, or kept for
// want of a source or as misprinted.
TEST_F(PublishedTones, EveryCountrysFourTonesAreInTheFile) {
    std::map<std::string, int> kept;
    for (int country = 0; country < sim::kCountryCount; ++country) {
        for (int code = 1; code <= 4; ++code) {
            const std::set<std::string>& s = statuses[{country, code}];
            ASSERT_EQ(s.size(), 1u) << sim::TonesOf(country).name << " " << sim::ToneName(code);
            kept[*s.begin()] += 1;
        }
    }
    EXPECT_EQ(kept["published"], 267);
    EXPECT_EQ(kept["as-printed"], 4);
    EXPECT_EQ(kept["none"], 13);
}

// Each tone the card plays to a telephone, and the dial and busy tones an exchange line
// gives the card (on seizure; when the far end hangs up), is one the sources publish.
TEST_F(PublishedTones, EveryPublishedToneIsPlayedAsPublished) {
    for (int country = 0; country < sim::kCountryCount; ++country) {
        std::map<int, Measured> measured;
        for (int code = 1; code <= 4; ++code) {
            if (published[{country, code}].empty()) {
                continue;
            }
            OpenClean(static_cast<uint8_t>(country));
            bench->phones->PhoneOffhook(kPhone);
            ASSERT_EQ(Send(CMD_SET_TONE, kPhone, {static_cast<uint8_t>(code)}), 0u);
            const std::vector<int16_t> x = HeardByPhone(RecordingMs(country, code));
            ASSERT_EQ(QV_DeviceIoClose(), 0u);
            ExpectPublished(country, code, x, "", &measured);
        }
        std::map<int, Measured> fromLine;
        for (int code : {TONE_DIAL, TONE_BUSY}) {
            if (published[{country, code}].empty()) {
                continue;
            }
            OpenClean(static_cast<uint8_t>(country));
            ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
            size_t before = 0;
            if (code == TONE_BUSY) {
                // The first digit ends dial tone; then the far end hangs up.
                ASSERT_EQ(Send(CMD_SEND_DTMF, kLine, {'5'}), 0u);
                bench->card->Advance(1000);
                before = Captured(probe, kLine).size();
                ASSERT_TRUE(bench->lines->LineStop(kLine));
            }
            bench->card->Advance(static_cast<uint32_t>(RecordingMs(country, code)));
            std::vector<int16_t> x = Captured(probe, kLine);
            x.erase(x.begin(), x.begin() + static_cast<long>(before));
            ASSERT_EQ(QV_DeviceIoClose(), 0u);
            ExpectPublished(country, code, x, " from the exchange", &fromLine);
        }
    }
}

} // namespace
