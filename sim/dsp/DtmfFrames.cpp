#include "dsp/DtmfFrames.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sim {

namespace {

constexpr int kTones = 8;
constexpr double kToneHz[kTones] = {697, 770, 852, 941, 1209, 1336, 1477, 1633};
constexpr double kRate = 8000;
constexpr int kHop = DtmfFrames::kHop;
constexpr int kFrame = DtmfFrames::kFrame;
// A table row per tone and part (real, imaginary) for each half of the window.
constexpr int kRows = 4 * kTones;
constexpr int kHalfRows = 2 * kTones;
// The tables in Q11: a hop's sum against a row is at most 32768 * 2048 * (the half window's
// sum, 21.6), 1.45e9, inside int32 whatever the samples.
constexpr double kScale = 2048;
// The window's loss for a tone so far off its filter, in steps of a quarter hertz, up to the
// largest deviation accepted (2.5 % of 1633 Hz is 40.8 Hz).
constexpr double kGainStepHz = 0.25;
constexpr int kGainSteps = 180;
// The second difference weighs a tone at f by 16 sin^4(pi f / 8000): 0.0775 at 680 Hz (697 Hz
// 2.5 % low), 0.0197 at 480 Hz. Two tones that pass the share test hold at least 3/4 of the
// frame's energy, the louder at most 9 dB above the other, so their frame's weighted energy is
// at least 0.105 of its energy; at most 0.035 of it, the frame holds no digit.
constexpr double kMinRoughShare = 0.035;
// The second difference is taken of the samples over 8, so that it stays within 16 bits and
// its squares' pairs within 31; the energy of the samples over 2.
constexpr int kRoughShift = 3;
constexpr int kEnergyShift = 1;
constexpr int kGroup = 8; // samples that share one weight of the window in the rough energy
// Mean power of a sine of 0 dBm0 (peaking 3.14 dB below full scale).
const double kZeroDbm0Power = std::pow(32768.0 * std::pow(10.0, -3.14 / 20.0), 2) / 2;

const double kMinTonePower = kZeroDbm0Power * std::pow(10.0, DtmfFrames::kMinToneDbm0 / 10);
const double kMaxTwist = std::pow(10.0, DtmfFrames::kMaxTwistDb / 10);

double Window(int n) {
    return 0.54 - 0.46 * std::cos(2 * M_PI * (n + 0.5) / kFrame);
}

struct Tables {
    // Per row: the window times cos (real part) or -sin (imaginary part) of the tone's phase
    // from the frame's first sample, over the rising half (rows 0-15) or the falling half
    // (rows 16-31) of the frame.
    alignas(16) int16_t rows[kRows][kHop];
    // The window's mean square over each group of kGroup samples of each half.
    float risingGroup[kHop / kGroup];
    float fallingGroup[kHop / kGroup];
    double sumWindow = 0;
    double sumSquares = 0;
    double perSquare = 0; // 1 / sumSquares: a frame's energy to its mean power
    // A tone's turn over one hop, conjugated: what is left of the turn between two frames is
    // the tone's deviation from its filter.
    double turnRe[kTones];
    double turnIm[kTones];
    // How much a tone within the accepted deviation can have lost to the window.
    double maxBoost[kTones];
    // The window's power gain for a tone so many steps off its filter.
    double gain[kGainSteps + 1];
    // No tone's power is more than this many times the frame's mean power (Cauchy-Schwarz:
    // 2 N sum(w^2) / sum(w)^2, 2.73 for this window).
    double peakFactor = 0;
    // A row's squared magnitude to a tone's mean power.
    double toPower = 0;
    // Below this mean power a frame cannot hold a tone at the least level, however the window
    // took it.
    double minFramePower = 0;
};

double GainFrom(const Tables& t, double hz) {
    const double at = std::min(std::abs(hz) / kGainStepHz, static_cast<double>(kGainSteps));
    const int i = std::min(static_cast<int>(at), kGainSteps - 1);
    const double f = at - i;
    return t.gain[i] * (1 - f) + t.gain[i + 1] * f;
}

Tables MakeTables() {
    Tables t{};
    for (int n = 0; n < kFrame; ++n) {
        const double w = Window(n);
        t.sumWindow += w;
        t.sumSquares += w * w;
        const int half = n / kHop;
        const int at = n % kHop;
        (half == 0 ? t.risingGroup : t.fallingGroup)[at / kGroup] +=
            static_cast<float>(w * w / kGroup);
        for (int k = 0; k < kTones; ++k) {
            const double phase = 2 * M_PI * kToneHz[k] * n / kRate;
            const int row = half * kHalfRows + 2 * k;
            t.rows[row][at] = static_cast<int16_t>(std::lround(kScale * w * std::cos(phase)));
            t.rows[row + 1][at] = static_cast<int16_t>(std::lround(-kScale * w * std::sin(phase)));
        }
    }
    for (int k = 0; k < kTones; ++k) {
        const double turn = 2 * M_PI * kToneHz[k] * kHop / kRate;
        t.turnRe[k] = std::cos(turn);
        t.turnIm[k] = -std::sin(turn);
    }
    for (int i = 0; i <= kGainSteps; ++i) {
        const double d = 2 * M_PI * i * kGainStepHz / kRate;
        double re = 0, im = 0;
        for (int n = 0; n < kFrame; ++n) {
            re += Window(n) * std::cos(d * n);
            im += Window(n) * std::sin(d * n);
        }
        t.gain[i] = (re * re + im * im) / (t.sumWindow * t.sumWindow);
    }
    for (int k = 0; k < kTones; ++k) {
        t.maxBoost[k] = 1 / GainFrom(t, DtmfFrames::kMaxDeviation * kToneHz[k]);
    }
    t.peakFactor = 2 * kFrame * t.sumSquares / (t.sumWindow * t.sumWindow);
    t.perSquare = 1 / t.sumSquares;
    t.toPower = 2 / (kScale * t.sumWindow * kScale * t.sumWindow);
    t.minFramePower =
        kMinTonePower / (t.peakFactor * *std::max_element(t.maxBoost, t.maxBoost + kTones));
    return t;
}

// Worked out for the first receiver made rather than whenever the card library is loaded.
const Tables& TheTables() {
    static const Tables tables = MakeTables();
    return tables;
}

// The window's power gain for a tone `hz` off its filter.
double GainAt(double hz) {
    return GainFrom(TheTables(), hz);
}

// Half the rows (rising or falling, from `first`) against a hop's 40 samples: exact sums.
void HalfSums(const int16_t* x, int first, int32_t* sums) {
    const Tables& tables = TheTables();
#if defined(__SSE2__)
    __m128i v[kHop / 8];
    for (int i = 0; i < kHop / 8; ++i) {
        std::memcpy(&v[i], x + 8 * i, sizeof v[i]);
    }
    // Four rows at a time, each with its own sum, so that the additions do not wait on each
    // other.
    for (int row = first; row < first + kHalfRows; row += 4) {
        const auto* r0 = reinterpret_cast<const __m128i*>(tables.rows[row]);
        const auto* r1 = reinterpret_cast<const __m128i*>(tables.rows[row + 1]);
        const auto* r2 = reinterpret_cast<const __m128i*>(tables.rows[row + 2]);
        const auto* r3 = reinterpret_cast<const __m128i*>(tables.rows[row + 3]);
        __m128i a0 = _mm_madd_epi16(v[0], _mm_load_si128(r0));
        __m128i a1 = _mm_madd_epi16(v[0], _mm_load_si128(r1));
        __m128i a2 = _mm_madd_epi16(v[0], _mm_load_si128(r2));
        __m128i a3 = _mm_madd_epi16(v[0], _mm_load_si128(r3));
#pragma GCC unroll 4
        for (int i = 1; i < kHop / 8; ++i) {
            a0 = _mm_add_epi32(a0, _mm_madd_epi16(v[i], _mm_load_si128(r0 + i)));
            a1 = _mm_add_epi32(a1, _mm_madd_epi16(v[i], _mm_load_si128(r1 + i)));
            a2 = _mm_add_epi32(a2, _mm_madd_epi16(v[i], _mm_load_si128(r2 + i)));
            a3 = _mm_add_epi32(a3, _mm_madd_epi16(v[i], _mm_load_si128(r3 + i)));
        }
        // The four rows' lanes added across: [sum 0, sum 1, sum 2, sum 3].
        const __m128i s01 = _mm_add_epi32(_mm_unpacklo_epi32(a0, a1), _mm_unpackhi_epi32(a0, a1));
        const __m128i s23 = _mm_add_epi32(_mm_unpacklo_epi32(a2, a3), _mm_unpackhi_epi32(a2, a3));
        const __m128i all =
            _mm_add_epi32(_mm_unpacklo_epi64(s01, s23), _mm_unpackhi_epi64(s01, s23));
        std::memcpy(sums + row - first, &all, sizeof all);
    }
#else
    for (int row = first; row < first + kHalfRows; ++row) {
        int32_t s = 0;
        for (int i = 0; i < kHop; ++i) {
            s += static_cast<int32_t>(x[i]) * tables.rows[row][i];
        }
        sums[row - first] = s;
    }
#endif
}

// One row against a hop, for the odd frame whose correlations were not worked out.
int32_t RowSum(const int16_t* x, int row) {
    const Tables& tables = TheTables();
    int32_t s = 0;
    for (int i = 0; i < kHop; ++i) {
        s += static_cast<int32_t>(x[i]) * tables.rows[row][i];
    }
    return s;
}

struct Energies {
    float rising; // the hop's energy under the rising half of the window, over 4
    float falling;
    float risingRough; // its second difference's, over 64
    float fallingRough;
    bool sound; // a sample other than zero
};

// Both energies weigh each group of kGroup samples by the window's mean square over it, close
// enough for the share of two tones and cheap: the squares' pairs come out of pmaddwd. The
// samples are halved first so that a pair of squares stays within 31 bits. before: the hop
// before (its last two samples begin the second difference).
Energies HopEnergies(const int16_t* x, const int16_t* before) {
    const Tables& tables = TheTables();
    Energies e{};
#if defined(__SSE2__)
    __m128 r = _mm_setzero_ps();
    __m128 f = _mm_setzero_ps();
    __m128 rr = _mm_setzero_ps();
    __m128 fr = _mm_setzero_ps();
    __m128i any = _mm_setzero_si128();
    __m128i previous;
    std::memcpy(&previous, before + kHop - kGroup, sizeof previous);
    previous = _mm_srai_epi16(previous, kRoughShift);
    for (int i = 0; i < kHop; i += kGroup) {
        __m128i v;
        std::memcpy(&v, x + i, sizeof v);
        any = _mm_or_si128(any, v);
        const __m128i h = _mm_srai_epi16(v, kEnergyShift);
        const __m128 sq = _mm_cvtepi32_ps(_mm_madd_epi16(h, h));
        // The samples one and two back, from this vector and the one before.
        const __m128i y = _mm_srai_epi16(v, kRoughShift);
        const __m128i y1 = _mm_or_si128(_mm_slli_si128(y, 2), _mm_srli_si128(previous, 14));
        const __m128i y2 = _mm_or_si128(_mm_slli_si128(y, 4), _mm_srli_si128(previous, 12));
        previous = y;
        const __m128i d = _mm_sub_epi16(_mm_add_epi16(y, y2), _mm_add_epi16(y1, y1));
        const __m128 dd = _mm_cvtepi32_ps(_mm_madd_epi16(d, d));
        const int g = i / kGroup;
        const __m128 wr = _mm_set1_ps(tables.risingGroup[g]);
        const __m128 wf = _mm_set1_ps(tables.fallingGroup[g]);
        r = _mm_add_ps(r, _mm_mul_ps(sq, wr));
        f = _mm_add_ps(f, _mm_mul_ps(sq, wf));
        rr = _mm_add_ps(rr, _mm_mul_ps(dd, wr));
        fr = _mm_add_ps(fr, _mm_mul_ps(dd, wf));
    }
    auto total = [](__m128 a) {
        float lanes[4];
        _mm_storeu_ps(lanes, a);
        return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
    };
    e.rising = total(r);
    e.falling = total(f);
    e.risingRough = total(rr);
    e.fallingRough = total(fr);
    e.sound = _mm_movemask_epi8(_mm_cmpeq_epi16(any, _mm_setzero_si128())) != 0xFFFF;
#else
    auto at = [&](int i) { return i >= 0 ? x[i] : before[kHop + i]; };
    for (int i = 0; i < kHop; ++i) {
        const int h = x[i] >> kEnergyShift;
        const int d =
            (at(i) >> kRoughShift) + (at(i - 2) >> kRoughShift) - 2 * (at(i - 1) >> kRoughShift);
        const float wr = tables.risingGroup[i / kGroup];
        const float wf = tables.fallingGroup[i / kGroup];
        e.rising += static_cast<float>(h * h) * wr;
        e.falling += static_cast<float>(h * h) * wf;
        e.risingRough += static_cast<float>(d * d) * wr;
        e.fallingRough += static_cast<float>(d * d) * wf;
        e.sound = e.sound || x[i] != 0;
    }
#endif
    return e;
}

} // namespace

void DtmfFrames::Reset() {
    static_assert(sizeof(State) == 2 * kHop * 2 + (2 * kTones + 8) * 4 + kHop * 2,
                  "no padding: the state's bytes are all its numbers'");
    std::memset(&m_s, 0, sizeof m_s);
    m_s.zeroHops = 2;
    m_s.lastCandidate = -1;
}

bool DtmfFrames::SameState(const DtmfFrames& other) const {
    return std::memcmp(&m_s, &other.m_s, sizeof m_s) == 0;
}

void DtmfFrames::Unworked() {
    // Cleared rather than left, so that two receivers that heard the same agree byte for byte.
    m_s.lastWorked = 0;
    std::memset(m_s.lastRe, 0, sizeof m_s.lastRe);
    std::memset(m_s.lastIm, 0, sizeof m_s.lastIm);
    m_s.lastCandidate = -1;
}

bool DtmfFrames::SkipSilence(int64_t samples) {
    // Long at rest, whole hops change nothing: the usual case, taken first.
    if (m_s.hops == 2 && m_s.lastWorked == 0 && samples % kHop == 0) {
        return false;
    }
    // As Hop does with hops of zeros: each completes a silent frame, not worked out.
    const int64_t hops = std::min<int64_t>((m_s.filled + samples) / kHop, 2);
    for (int64_t i = 0; i < hops; ++i) {
        if (m_s.hops > 0) {
            Unworked();
        }
        m_s.hops = std::min(m_s.hops + 1, 2);
    }
    m_s.filled = static_cast<int32_t>((m_s.filled + samples) % kHop);
    return true;
}

int DtmfFrames::Feed(const int16_t* x, int n, DtmfFrame* out) {
    int frames = 0;
    int i = 0;
    if (m_s.filled > 0) {
        const int take = std::min(n, kHop - m_s.filled);
        for (int k = 0; k < take; ++k) {
            m_s.pendingSound |= x[k] != 0 ? 1 : 0;
        }
        std::memcpy(m_s.pending + m_s.filled, x, sizeof(int16_t) * static_cast<size_t>(take));
        m_s.filled += take;
        i = take;
        if (m_s.filled == kHop) {
            int16_t hop[kHop];
            std::memcpy(hop, m_s.pending, sizeof hop);
            m_s.filled = 0;
            m_s.pendingSound = 0;
            std::memset(m_s.pending, 0, sizeof m_s.pending);
            frames += Hop(hop, out + frames) ? 1 : 0;
        }
    }
    for (; i + kHop <= n; i += kHop) {
        frames += Hop(x + i, out + frames) ? 1 : 0;
    }
    if (i < n) {
        for (int k = i; k < n; ++k) {
            m_s.pendingSound |= x[k] != 0 ? 1 : 0;
        }
        std::memcpy(m_s.pending, x + i, sizeof(int16_t) * static_cast<size_t>(n - i));
        m_s.filled = n - i;
    }
    return frames;
}

bool DtmfFrames::Hop(const int16_t* x, DtmfFrame* out) {
    const Tables& tables = TheTables();
    const Energies e = HopEnergies(x, m_s.last[1]);
    const bool made = m_s.hops > 0;
    if (made) {
        const double energy =
            (static_cast<double>(m_s.risingEnergy) + e.falling) * (1 << (2 * kEnergyShift));
        const double rough =
            (static_cast<double>(m_s.risingRough) + e.fallingRough) * (1 << (2 * kRoughShift));
        const double mean = energy * tables.perSquare;
        if (mean >= tables.minFramePower && rough >= kMinRoughShare * energy) {
            *out = Judge(x, energy);
        } else {
            *out = DtmfFrame{-1, mean, 0};
            Unworked();
        }
    }
    m_s.zeroHops = e.sound ? 0 : std::min(m_s.zeroHops + 1, 2);
    std::memcpy(m_s.last[0], m_s.last[1], sizeof m_s.last[0]);
    std::memcpy(m_s.last[1], x, sizeof m_s.last[1]);
    m_s.risingEnergy = e.rising;
    m_s.risingRough = e.risingRough;
    m_s.hops = std::min(m_s.hops + 1, 2);
    return made;
}

DtmfFrame DtmfFrames::Judge(const int16_t* x, double energy) {
    const Tables& tables = TheTables();
    int32_t rising[kHalfRows];
    int32_t falling[kHalfRows];
    HalfSums(m_s.last[1], 0, rising);
    HalfSums(x, kHalfRows, falling);
    double re[kTones];
    double im[kTones];
    double power[kTones];
    for (int k = 0; k < kTones; ++k) {
        re[k] = static_cast<double>(rising[2 * k]) + falling[2 * k];
        im[k] = static_cast<double>(rising[2 * k + 1]) + falling[2 * k + 1];
        power[k] = (re[k] * re[k] + im[k] * im[k]) * tables.toPower;
    }
    DtmfFrame verdict{-1, energy * tables.perSquare, 0};
    const int row = static_cast<int>(std::max_element(power, power + 4) - power);
    const int column = static_cast<int>(std::max_element(power + 4, power + 8) - power);
    double low = power[row];
    double high = power[column];
    int candidate = -1;
    bool onFrequency = false;
    // Only tones that could pass, given the most the window can have taken of them, are
    // measured further.
    const double lowAtMost = low * tables.maxBoost[row];
    const double highAtMost = high * tables.maxBoost[column];
    if (lowAtMost >= kMinTonePower && highAtMost >= kMinTonePower &&
        lowAtMost + highAtMost >= kMinShare * verdict.power) {
        // The frame before, for the two tones, when it was not worked out: it held no key, but
        // the phases tell this frame's deviation.
        if (m_s.lastWorked == 0 && m_s.hops >= 2) {
            for (const int k : {row, column}) {
                m_s.lastRe[k] = static_cast<float>(static_cast<double>(RowSum(m_s.last[0], 2 * k)) +
                                                   RowSum(m_s.last[1], kHalfRows + 2 * k));
                m_s.lastIm[k] =
                    static_cast<float>(static_cast<double>(RowSum(m_s.last[0], 2 * k + 1)) +
                                       RowSum(m_s.last[1], kHalfRows + 2 * k + 1));
            }
        }
        double lowGain = 1;
        double highGain = 1;
        if (m_s.hops >= 2) {
            // Each tone's phase has turned over the hop by its frequency: what is left after
            // the filter's own turn is its deviation.
            auto deviationHz = [&](int k) {
                const double lr = m_s.lastRe[k];
                const double li = m_s.lastIm[k];
                const double zr = re[k] * lr + im[k] * li;
                const double zi = im[k] * lr - re[k] * li;
                const double tr = zr * tables.turnRe[k] - zi * tables.turnIm[k];
                const double ti = zr * tables.turnIm[k] + zi * tables.turnRe[k];
                return std::atan2(ti, tr) * kRate / (2 * M_PI * kHop);
            };
            const double lowOff = deviationHz(row);
            const double highOff = deviationHz(column);
            const double lowMax = kMaxDeviation * kToneHz[row];
            const double highMax = kMaxDeviation * kToneHz[column];
            onFrequency = std::abs(lowOff) <= lowMax && std::abs(highOff) <= highMax;
            lowGain = GainAt(std::min(std::abs(lowOff), lowMax));
            highGain = GainAt(std::min(std::abs(highOff), highMax));
        }
        low /= lowGain;
        high /= highGain;
        if (low >= kMinTonePower && high >= kMinTonePower && high <= kMaxTwist * low &&
            low <= kMaxTwist * high && low + high >= kMinShare * verdict.power) {
            candidate = row * 4 + (column - 4);
        }
    }
    if (candidate >= 0 && candidate == m_s.lastCandidate && onFrequency) {
        verdict.key = candidate;
        verdict.tonePower = low + high;
    }
    for (int k = 0; k < kTones; ++k) {
        m_s.lastRe[k] = static_cast<float>(re[k]);
        m_s.lastIm[k] = static_cast<float>(im[k]);
    }
    m_s.lastWorked = 1;
    m_s.lastCandidate = candidate;
    return verdict;
}

} // namespace sim
