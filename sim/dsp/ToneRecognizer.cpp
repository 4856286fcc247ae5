// Goertzel power at the country's tone frequencies in 20 ms frames, then each tone's on/off
// pattern checked against its cadence; a tone is heard only once no other tone that begins
// the same way can still be what is coming, and between two tones of the same pattern the
// level decides. A tone that is another's of a lower code (congestion that is busy tone) is
// heard as that one.
#include "dsp/Tones.h"

#include "dsp/BlockMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {

constexpr int kFrame = 160;
constexpr int kFrameMs = 20;
// Mean power of a sine of about -41 dBm0; quieter frames count as silence.
constexpr double kMinMeanPower = 20000.0;
// Two frequencies for each of the four tones at most.
constexpr size_t kMaxFreqs = 8;
constexpr size_t kSegmentsKept = kMaxCadenceSteps;
// Four frequencies' floats in one compiler vector (an SSE register on plain x86-64).
using Lanes = float __attribute__((vector_size(4 * sizeof(float))));
static_assert(kMaxFreqs == 8, "Goertzel runs the frequencies in two vectors");
// Mean power of a sine of 0 dBm0 (peaking 3.14 dB below full scale).
const double kZeroDbm0Power = std::pow(32768.0 * std::pow(10.0, -3.14 / 20.0), 2) / 2;

struct Segment {
    bool on;
    int ms;
};

// The last kSegmentsKept segments, oldest first, in place: the recogniser allocates nothing
// once it is made.
class SegmentRing {
public:
    size_t size() const { return m_count; }
    const Segment& operator[](size_t i) const { return m_items[(m_first + i) % kSegmentsKept]; }
    const Segment& back() const { return (*this)[m_count - 1]; }
    void push_back(const Segment& s) {
        if (m_count == kSegmentsKept) {
            m_first = (m_first + 1) % kSegmentsKept;
            --m_count;
        }
        m_items[(m_first + m_count) % kSegmentsKept] = s;
        ++m_count;
    }

private:
    std::array<Segment, kSegmentsKept> m_items{};
    size_t m_first = 0;
    size_t m_count = 0;
};

struct Tracker {
    const ToneDef* tone = nullptr;
    int steps = 0;            // cadence steps of one cycle as heard (0 for a steady tone)
    double share = 0;         // of the frame's power at the frequency, for it to be present
    bool sameAsLower = false; // the very tone of a lower code: that one is reported
    int steadyMs = 0;         // how long a steady tone must last to be told from cadenced ones
    bool on = false;
    int runMs = 0;
    SegmentRing done;
    // Segments completed since the tone began: the recogniser's start, or a pause longer
    // than any of this tone's pauses.
    int sinceStart = 0;
    bool matched = false;
    double error = 0;
    // Mean frame power of the on run going on, and of the last one that ended.
    double runPower = 0;
    double lastOnPower = 0;
    double expectedDbm0 = 0; // of the whole tone while on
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

// The mean power of the whole tone while on: its frequencies, and a modulation's side bands.
double ExpectedDbm0(const ToneDef& t) {
    double p = std::pow(10.0, t.level1Dbm0 / 10.0);
    if (t.modulationHz != 0) {
        const double m = t.modulationDepth / 100.0;
        p *= 1 + m * m / 2;
    }
    if (t.freq2 != 0) {
        p += std::pow(10.0, t.level2Dbm0 / 10.0);
    }
    return 10 * std::log10(p);
}

// The steps of the shortest cycle that repeats the cadence, burst levels aside: AUSTRALIA's
// congestion (375/375, every second burst quieter) is heard as 375/375.
int HeardSteps(const ToneDef& t) {
    const int n = CadenceSteps(t) & ~1;
    for (int p = 2; p < n; p += 2) {
        bool repeats = n % p == 0;
        for (int i = p; i < n && repeats; ++i) {
            repeats = t.cadenceMs[i] == t.cadenceMs[i - p];
        }
        if (repeats) {
            return p;
        }
    }
    return n;
}

bool SameCadence(const Tracker& a, const Tracker& b) {
    return a.steps == b.steps &&
           std::equal(a.tone->cadenceMs, a.tone->cadenceMs + a.steps, b.tone->cadenceMs);
}

// The last `covering` segments or more came since the tone began, they and the run still
// going fit the start of the cadence in some phase, and not all of one cycle has come yet:
// what another tone was heard from may still turn out to be this one.
bool Unfinished(const Tracker& t, int covering) {
    if (t.steps == 0 || t.sinceStart >= t.steps || t.sinceStart < covering) {
        return false;
    }
    for (int phase = 0; phase < t.steps; phase += 2) {
        bool ok = true;
        for (int k = 0; k < t.sinceStart && ok; ++k) {
            const Segment& s = t.done[t.done.size() - static_cast<size_t>(t.sinceStart - k)];
            ok = s.on == (k % 2 == 0) && Fits(s.ms, t.tone->cadenceMs[(phase + k) % t.steps]);
        }
        const int next = t.tone->cadenceMs[(phase + t.sinceStart) % t.steps];
        if (ok && t.runMs <= next + Tolerance(next)) {
            return true;
        }
    }
    return false;
}

bool SameFrequencies(const ToneDef& a, const ToneDef& b) {
    return std::min(a.freq1, a.freq2) == std::min(b.freq1, b.freq2) &&
           std::max(a.freq1, a.freq2) == std::max(b.freq1, b.freq2);
}

bool SameLevels(const Tracker& a, const Tracker& b) {
    return a.tone->modulationHz == b.tone->modulationHz &&
           a.tone->modulationDepth == b.tone->modulationDepth && a.expectedDbm0 == b.expectedDbm0;
}

} // namespace

struct ToneRecognizer::State {
    int country = 0;
    std::array<Tracker, 4> trackers;
    std::array<int, kMaxFreqs> freqs{};
    size_t freqCount = 0;
    std::array<float, kMaxFreqs> coeffs{};
    // For the frame in halves: cos w, sin w, and the turn of half a frame, cos and sin.
    Lanes halfCos{};
    Lanes sinW{};
    Lanes cosHalf{};
    Lanes sinHalf{};
    std::array<int16_t, kFrame> pending{};
    int pendingCount = 0;
    int current = 0;

    void Setup(int countryIndex) {
        country = countryIndex;
        freqCount = 0;
        for (int code = 1; code <= 4; ++code) {
            Tracker& t = trackers[code - 1];
            t = Tracker{};
            t.tone = ToneOf(countryIndex, code);
            t.steps = HeardSteps(*t.tone);
            // A deep modulation's envelope all but vanishes within some frames: the carrier
            // holds no more than half of such a frame's power (SINGAPORE's ring-back, 100 %).
            t.share = t.tone->modulationHz != 0 && t.tone->modulationDepth > 50 ? 0.4 : 0.7;
            t.expectedDbm0 = ExpectedDbm0(*t.tone);
            for (int lower = 1; lower < code; ++lower) {
                const Tracker& other = trackers[lower - 1];
                t.sameAsLower = t.sameAsLower || (SameFrequencies(*t.tone, *other.tone) &&
                                                  SameCadence(t, other) && SameLevels(t, other));
            }
            for (int f : {t.tone->freq1, t.tone->freq2}) {
                const auto end = freqs.begin() + static_cast<long>(freqCount);
                if (f > 0 && std::find(freqs.begin(), end, f) == end) {
                    freqs[freqCount++] = f;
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
        coeffs.fill(0.0F);
        halfCos = Lanes{};
        sinW = Lanes{};
        cosHalf = Lanes{};
        sinHalf = Lanes{};
        for (size_t k = 0; k < freqCount; ++k) {
            const double w = 2.0 * M_PI * freqs[k] / 8000.0;
            coeffs[k] = static_cast<float>(2.0 * std::cos(w));
            if (k < 4) {
                halfCos[k] = static_cast<float>(std::cos(w));
                sinW[k] = static_cast<float>(std::sin(w));
                cosHalf[k] = static_cast<float>(std::cos(w * (kFrame / 2)));
                sinHalf[k] = static_cast<float>(std::sin(w * (kFrame / 2)));
            }
        }
        pendingCount = 0;
        current = 0;
    }

    using Powers = std::array<double, kMaxFreqs>;

    double Fraction(const Powers& power, int f) const {
        const auto end = freqs.begin() + static_cast<long>(freqCount);
        auto it = std::find(freqs.begin(), end, f);
        return it == end ? 0.0 : power[static_cast<size_t>(it - freqs.begin())];
    }

    bool Present(const Tracker& t, const Powers& power) const {
        const ToneDef& s = *t.tone;
        if (s.freq2 == 0) {
            return Fraction(power, s.freq1) >= t.share;
        }
        double a = Fraction(power, s.freq1);
        double b = Fraction(power, s.freq2);
        return a >= 0.2 && b >= 0.2 && a + b >= 0.6;
    }

    // Every filter in one pass over the frame, side by side in vector lanes held in registers
    // (unused ones run on a zero coefficient): spandsp's goertzel_update runs one filter per
    // pass, each a chain of dependent steps. With four frequencies or fewer the two halves
    // of the frame run side by side instead, and their sums are joined: half the chain.
    void Goertzel(const int16_t* x, float* mag) const {
        Lanes c[2];
        std::memcpy(c, coeffs.data(), sizeof c);
        Lanes a1{}, a2{}, b1{}, b2{};
        if (freqCount <= 4) {
            constexpr int kHalf = kFrame / 2;
            for (int i = 0; i < kHalf; ++i) {
                const Lanes a0 = (static_cast<float>(x[i]) - a2) + c[0] * a1;
                const Lanes b0 = (static_cast<float>(x[i + kHalf]) - b2) + c[0] * b1;
                a2 = a1;
                a1 = a0;
                b2 = b1;
                b1 = b0;
            }
            // Each half's sum, up to a common turn: z = s1 - e^(-iw) s2; the second half's
            // turned back by e^(-iw * kHalf) before the two are added.
            const Lanes aRe = a1 - halfCos * a2;
            const Lanes aIm = sinW * a2;
            const Lanes bRe = b1 - halfCos * b2;
            const Lanes bIm = sinW * b2;
            const Lanes re = aRe + (cosHalf * bRe + sinHalf * bIm);
            const Lanes im = aIm + (cosHalf * bIm - sinHalf * bRe);
            const Lanes m[2] = {re * re + im * im, Lanes{}};
            std::memcpy(mag, m, sizeof m);
            return;
        }
        for (int i = 0; i < kFrame; ++i) {
            const auto xi = static_cast<float>(x[i]);
            // x - s2 is ready before s1 is: the chain from one sample to the next is c * s1 + .
            const Lanes a0 = (xi - a2) + c[0] * a1;
            const Lanes b0 = (xi - b2) + c[1] * b1;
            a2 = a1;
            a1 = a0;
            b2 = b1;
            b1 = b0;
        }
        const Lanes m[2] = {a1 * a1 + a2 * a2 - c[0] * a1 * a2, b1 * b1 + b2 * b2 - c[1] * b1 * b2};
        std::memcpy(mag, m, sizeof m);
    }

    void Frame(const int16_t* x) {
        // Exact: at most 160 squares of 2^30.
        const auto energy = static_cast<double>(SumOfSquares(x, kFrame));
        Powers power{};
        if (energy / kFrame >= kMinMeanPower) {
            std::array<float, kMaxFreqs> mag{};
            Goertzel(x, mag.data());
            for (size_t k = 0; k < freqCount; ++k) {
                power[k] = 2.0 * mag[k] / (kFrame * energy);
            }
        }
        for (Tracker& t : trackers) {
            Step(t, Present(t, power), energy / kFrame);
        }
        Choose();
    }

    void Step(Tracker& t, bool present, double framePower) {
        if (present != t.on) {
            if (t.runMs > 0) {
                t.done.push_back(Segment{t.on, t.runMs});
                Begun(t);
                Completed(t);
            }
            if (t.on) {
                t.lastOnPower = t.runPower;
            }
            t.on = present;
            t.runMs = 0;
            t.runPower = 0;
        }
        t.runMs += kFrameMs;
        if (t.on) {
            const double frames = t.runMs / kFrameMs;
            t.runPower += (framePower - t.runPower) / frames;
        }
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

    // A pause longer than the cadence has, or silence before anything, starts it afresh.
    static void Begun(Tracker& t) {
        const Segment& last = t.done.back();
        const int longestOff = MaxStep(t, false);
        if (!last.on && (t.sinceStart == 0 || last.ms > longestOff + Tolerance(longestOff))) {
            t.sinceStart = 0;
        } else {
            ++t.sinceStart;
        }
    }

    static double LevelDbm0(const Tracker& t) {
        const double p = t.on && t.runMs > kFrameMs ? t.runPower : t.lastOnPower;
        return p > 0 ? 10 * std::log10(p / kZeroDbm0Power) : -100.0;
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

    // Another tone, not yet complete, that what this one was heard from may still turn out
    // to be.
    bool StillOpen(const Tracker& heard) const {
        const int covering = std::max(1, heard.steps);
        for (const Tracker& t : trackers) {
            if (&t != &heard && !SameCadence(t, heard) && Unfinished(t, covering)) {
                return true;
            }
        }
        return false;
    }

    // More cadence steps is the more specific pattern; then the closer fit; between two
    // tones of the same pattern (ROMANIA's busy and quieter congestion) the closer level; then
    // the code. A tone newly heard waits until no other can still be what is coming; one heard
    // already stays while it matches, though each of its bursts begins like other tones.
    void Choose() {
        const int before = current;
        current = 0;
        const Tracker* best = nullptr;
        for (int code = 1; code <= 4; ++code) {
            const Tracker& t = trackers[code - 1];
            if (!t.matched || t.sameAsLower) {
                continue;
            }
            const bool better = best == nullptr || t.steps > best->steps ||
                                (t.steps == best->steps && t.error < best->error) ||
                                (t.steps == best->steps && t.error == best->error &&
                                 std::abs(LevelDbm0(t) - t.expectedDbm0) <
                                     std::abs(LevelDbm0(*best) - best->expectedDbm0));
            if (better) {
                best = &t;
                current = code;
            }
        }
        if (best != nullptr && current != before && StillOpen(*best)) {
            current = 0;
        }
    }
};

ToneRecognizer::ToneRecognizer(int countryIndex) : m_state(std::make_unique<State>()) {
    m_state->Setup(countryIndex);
}

ToneRecognizer::~ToneRecognizer() = default;

void ToneRecognizer::Feed(const int16_t* in, int n) {
    State& s = *m_state;
    while (n > 0) {
        // Whole frames straight from the input; a part frame waits in pending.
        if (s.pendingCount == 0 && n >= kFrame) {
            s.Frame(in);
            in += kFrame;
            n -= kFrame;
            continue;
        }
        const int take = std::min(n, kFrame - s.pendingCount);
        std::memcpy(s.pending.data() + s.pendingCount, in, sizeof(int16_t) * take);
        s.pendingCount += take;
        in += take;
        n -= take;
        if (s.pendingCount == kFrame) {
            s.Frame(s.pending.data());
            s.pendingCount = 0;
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
