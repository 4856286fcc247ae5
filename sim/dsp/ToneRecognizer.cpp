// Goertzel power at the country's tone frequencies in 20 ms frames, then each tone's on/off
// pattern checked against its cadence.
#include "dsp/Tones.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

namespace sim {

namespace {

constexpr int kFrame = 160;
constexpr int kFrameMs = 20;
// Mean power of a sine of about -41 dBm0; quieter frames count as silence.
constexpr double kMinMeanPower = 20000.0;

struct Segment {
    bool on;
    int ms;
};

struct Tracker {
    const ToneDef* tone = nullptr;
    int steps = 0;    // cadence steps in use (0 for a steady tone)
    int steadyMs = 0; // how long a steady tone must last to be told from cadenced ones
    bool on = false;
    int runMs = 0;
    std::deque<Segment> done;
    bool matched = false;
    double error = 0;
};

int Tolerance(int ms) {
    return std::max(60, ms / 5);
}

bool Fits(int measured, int expected) {
    return std::abs(measured - expected) <= Tolerance(expected);
}

int MaxStep(const Tracker& t, bool on) {
    int m = 0;
    for (int i = on ? 0 : 1; i < t.steps; i += 2) {
        m = std::max(m, t.tone->cadenceMs[i]);
    }
    return m;
}

bool FitsSomeStep(const Tracker& t, const Segment& s) {
    for (int i = s.on ? 0 : 1; i < t.steps; i += 2) {
        if (Fits(s.ms, t.tone->cadenceMs[i])) {
            return true;
        }
    }
    return false;
}

// The last completed segments against the cadence, in every phase; error in ms, or -1.
double CadenceError(const Tracker& t) {
    if (static_cast<int>(t.done.size()) < t.steps) {
        return -1;
    }
    double best = -1;
    for (int phase = 0; phase < t.steps; phase += 2) {
        double err = 0;
        bool ok = true;
        for (int k = 0; k < t.steps && ok; ++k) {
            const Segment& s = t.done[t.done.size() - t.steps + k];
            int expected = t.tone->cadenceMs[(phase + k) % t.steps];
            ok = s.on == (k % 2 == 0) && Fits(s.ms, expected);
            err += std::abs(s.ms - expected);
        }
        if (ok && (best < 0 || err < best)) {
            best = err;
        }
    }
    return best;
}

bool SameFrequencies(const ToneDef& a, const ToneDef& b) {
    return std::min(a.freq1, a.freq2) == std::min(b.freq1, b.freq2) &&
           std::max(a.freq1, a.freq2) == std::max(b.freq1, b.freq2);
}

} // namespace

struct ToneRecognizer::State {
    int country = 0;
    std::array<Tracker, 4> trackers;
    std::vector<int> freqs;
    std::vector<double> coeffs;
    std::vector<int16_t> pending;
    int current = 0;

    void Setup(int countryIndex) {
        country = countryIndex;
        freqs.clear();
        for (int code = 1; code <= 4; ++code) {
            Tracker& t = trackers[code - 1];
            t = Tracker{};
            t.tone = ToneOf(countryIndex, code);
            while (t.steps < 4 && t.tone->cadenceMs[t.steps] != 0) {
                ++t.steps;
            }
            t.steps &= ~1;
            for (int f : {t.tone->freq1, t.tone->freq2}) {
                if (f > 0 && std::find(freqs.begin(), freqs.end(), f) == freqs.end()) {
                    freqs.push_back(f);
                }
            }
        }
        for (Tracker& t : trackers) {
            if (t.steps != 0) {
                continue;
            }
            int longestOn = 0;
            for (const Tracker& other : trackers) {
                if (other.steps != 0 && SameFrequencies(*t.tone, *other.tone)) {
                    longestOn = std::max(longestOn, MaxStep(other, true));
                }
            }
            t.steadyMs = std::max(600, longestOn + Tolerance(longestOn) + 2 * kFrameMs);
        }
        coeffs.clear();
        for (int f : freqs) {
            coeffs.push_back(2.0 * std::cos(2.0 * M_PI * f / 8000.0));
        }
        pending.clear();
        current = 0;
    }

    double Fraction(const std::vector<double>& power, int f) const {
        auto it = std::find(freqs.begin(), freqs.end(), f);
        return it == freqs.end() ? 0.0 : power[static_cast<size_t>(it - freqs.begin())];
    }

    bool Present(const Tracker& t, const std::vector<double>& power) const {
        const ToneDef& s = *t.tone;
        if (s.freq2 == 0) {
            return Fraction(power, s.freq1) >= 0.7;
        }
        double a = Fraction(power, s.freq1);
        double b = Fraction(power, s.freq2);
        return a >= 0.2 && b >= 0.2 && a + b >= 0.6;
    }

    void Frame(const int16_t* x) {
        double energy = 0;
        for (int i = 0; i < kFrame; ++i) {
            energy += static_cast<double>(x[i]) * x[i];
        }
        std::vector<double> power(freqs.size(), 0.0);
        if (energy / kFrame >= kMinMeanPower) {
            for (size_t k = 0; k < freqs.size(); ++k) {
                double s1 = 0;
                double s2 = 0;
                for (int i = 0; i < kFrame; ++i) {
                    double s0 = x[i] + coeffs[k] * s1 - s2;
                    s2 = s1;
                    s1 = s0;
                }
                double mag = s1 * s1 + s2 * s2 - coeffs[k] * s1 * s2;
                power[k] = 2.0 * mag / (kFrame * energy);
            }
        }
        for (Tracker& t : trackers) {
            Step(t, Present(t, power));
        }
        Choose();
    }

    void Step(Tracker& t, bool present) {
        if (present != t.on) {
            if (t.runMs > 0) {
                t.done.push_back(Segment{t.on, t.runMs});
                if (t.done.size() > 8) {
                    t.done.pop_front();
                }
                Completed(t);
            }
            t.on = present;
            t.runMs = 0;
        }
        t.runMs += kFrameMs;
        if (t.steps == 0) {
            if (t.on && t.runMs >= t.steadyMs) {
                t.matched = true;
            } else if (!t.on && t.runMs > 200) {
                t.matched = false;
            }
        } else if (t.runMs > MaxStep(t, t.on) + Tolerance(MaxStep(t, t.on))) {
            t.matched = false;
        }
    }

    void Completed(Tracker& t) {
        if (t.steps == 0) {
            return;
        }
        const Segment& last = t.done.back();
        if (t.matched && !FitsSomeStep(t, last)) {
            t.matched = false;
        }
        double err = CadenceError(t);
        if (err >= 0 && !last.on) {
            t.matched = true;
            t.error = err;
        }
    }

    // More cadence steps is the more specific pattern; then the closer fit; then the code.
    void Choose() {
        current = 0;
        const Tracker* best = nullptr;
        for (int code = 1; code <= 4; ++code) {
            const Tracker& t = trackers[code - 1];
            if (!t.matched) {
                continue;
            }
            if (best == nullptr || t.steps > best->steps ||
                (t.steps == best->steps && t.error < best->error)) {
                best = &t;
                current = code;
            }
        }
    }
};

ToneRecognizer::ToneRecognizer(int countryIndex) : m_state(std::make_unique<State>()) {
    m_state->Setup(countryIndex);
}

ToneRecognizer::~ToneRecognizer() = default;

void ToneRecognizer::Feed(const int16_t* in, int n) {
    State& s = *m_state;
    for (int i = 0; i < n; ++i) {
        s.pending.push_back(in[i]);
        if (static_cast<int>(s.pending.size()) == kFrame) {
            s.Frame(s.pending.data());
            s.pending.clear();
        }
    }
}

int ToneRecognizer::Current() const {
    return m_state->current;
}

void ToneRecognizer::Reset() {
    m_state->Setup(m_state->country);
}

} // namespace sim
