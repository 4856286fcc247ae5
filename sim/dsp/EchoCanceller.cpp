#include "dsp/EchoCanceller.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sim {

namespace {

// IPNLMS between NLMS (-1) and PNLMS (1): measured best on music at 0.5.
constexpr float kProportion = 0.5f;
constexpr float kStep = 0.5f;
constexpr float kRegularise = 100.0f; // a reference of about 10 LSB rms adapts at half speed
// Geigel: a capture above half the far end's peak is the near end (an echo is at least 6 dB
// down); held 30 ms past the last such sample.
constexpr float kGeigel = 0.5f;
constexpr int kHangover = 240;
constexpr int kPeakRun = 16;
// The fixed copy takes the adapting filter when that left less and at least 9 dB below the
// capture; the adapting one is put back on the copy when it left four times as much.
constexpr double kCopyBelow = 8.0;
constexpr double kLost = 4.0;
// The kept filter's estimate is taken for echo while the capture holds it: its least-squares
// share of the capture over about half a second (1 for a true echo, about 0 for a filter that
// learnt the caller's voice or a music's notes with no echo on the line).
constexpr double kTrustMemory = 0.96; // per frame: 25 frames
constexpr double kTrustOn = 0.7;
constexpr double kTrustOff = 0.4;

int16_t ToSample(float v) {
    return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}

// One pass over the window for both filters' echo and the step's normalisation, four lanes
// at a time (the compiler's vector type: GCC does not vectorise these sums by itself).
using Lanes = float __attribute__((vector_size(16)));

Lanes Load(const float* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

float Total(Lanes v) {
    return (v[0] + v[1]) + (v[2] + v[3]);
}

struct Sums {
    float adapting, kept, weighted;
};

Sums Filter(const float* adapting, const float* kept, const float* gains, const float* x, int n) {
    Lanes a = {}, k = {}, w = {};
    for (int i = 0; i < n; i += 4) {
        const Lanes xi = Load(x + i);
        a += Load(adapting + i) * xi;
        k += Load(kept + i) * xi;
        w += Load(gains + i) * xi * xi;
    }
    return {Total(a), Total(k), Total(w)};
}

void Adapt(float* __restrict filter, const float* __restrict gains, const float* __restrict x,
           float step, int n) {
    for (int i = 0; i < n; i += 4) {
        const Lanes h = Load(filter + i) + step * Load(gains + i) * Load(x + i);
        std::memcpy(filter + i, &h, sizeof h);
    }
}

} // namespace

EchoCanceller::EchoCanceller(int frameSize, int tailSamples)
    : m_frameSize(frameSize), m_taps((std::max(tailSamples, 8) + 7) / 8 * 8),
      m_adapting(static_cast<size_t>(m_taps)), m_kept(static_cast<size_t>(m_taps)),
      m_gains(static_cast<size_t>(m_taps)), m_history(2 * static_cast<size_t>(m_taps)),
      m_adaptingEcho(static_cast<size_t>(frameSize)), m_keptEcho(static_cast<size_t>(frameSize)),
      m_peaks(static_cast<size_t>(m_taps / kPeakRun + 1)) {}

void EchoCanceller::Reset() {
    std::fill(m_adapting.begin(), m_adapting.end(), 0.0f);
    std::fill(m_kept.begin(), m_kept.end(), 0.0f);
    std::fill(m_history.begin(), m_history.end(), 0.0f);
    std::fill(m_peaks.begin(), m_peaks.end(), 0.0f);
    m_at = 0;
    m_peakAt = 0;
    m_peakFill = 0;
    m_runPeak = 0;
    m_hold = 0;
    m_shared = 0;
    m_estimate = 0;
    m_trusted = false;
    m_weight = 0;
}

void EchoCanceller::UpdateGains() {
    float norm = 0;
    for (float h : m_adapting) {
        norm += std::fabs(h);
    }
    const float even = (1 - kProportion) / (2.0f * static_cast<float>(m_taps));
    const float share = (1 + kProportion) / (2 * norm + 1e-6f);
    for (int k = 0; k < m_taps; ++k) {
        m_gains[k] = even + share * std::fabs(m_adapting[k]);
    }
}

void EchoCanceller::Push(float reference) {
    m_at = (m_at == 0 ? m_taps : m_at) - 1;
    m_history[m_at] = reference;
    m_history[m_at + m_taps] = reference;
}

bool EchoCanceller::DoubleTalk(float captured, float reference) {
    m_runPeak = std::max(m_runPeak, std::fabs(reference));
    if (++m_peakFill == kPeakRun) {
        m_peaks[m_peakAt] = m_runPeak;
        m_peakAt = (m_peakAt + 1) % static_cast<int>(m_peaks.size());
        m_runPeak = 0;
        m_peakFill = 0;
    }
    float peak = m_runPeak;
    for (float p : m_peaks) {
        peak = std::max(peak, p);
    }
    if (std::fabs(captured) > kGeigel * peak) {
        m_hold = kHangover;
    }
    if (m_hold > 0) {
        --m_hold;
        return true;
    }
    return false;
}

void EchoCanceller::Process(const int16_t* captured, const int16_t* playedReference, int16_t* out) {
    UpdateGains();
    double adaptingLeft = 0, keptLeft = 0, capture = 0, shared = 0, estimate = 0;
    for (int i = 0; i < m_frameSize; ++i) {
        const auto d = static_cast<float>(captured[i]);
        const auto x = static_cast<float>(playedReference[i]);
        Push(x);
        const float* window = &m_history[static_cast<size_t>(m_at)];
        const Sums sums = Filter(m_adapting.data(), m_kept.data(), m_gains.data(), window, m_taps);
        const float e = d - sums.adapting;
        const float kept = d - sums.kept;
        m_keptEcho[i] = sums.kept;
        m_adaptingEcho[i] = sums.adapting;
        adaptingLeft += static_cast<double>(e) * e;
        keptLeft += static_cast<double>(kept) * kept;
        capture += static_cast<double>(d) * d;
        shared += static_cast<double>(d) * sums.kept;
        estimate += static_cast<double>(sums.kept) * sums.kept;
        if (DoubleTalk(d, x)) {
            continue;
        }
        const float step = kStep * e / (sums.weighted + kRegularise);
        Adapt(m_adapting.data(), m_gains.data(), window, step, m_taps);
    }
    m_shared = kTrustMemory * m_shared + shared;
    m_estimate = kTrustMemory * m_estimate + estimate;
    const double share = m_estimate > 0 ? m_shared / m_estimate : 0;
    if (share > kTrustOn) {
        m_trusted = true;
    } else if (share < kTrustOff) {
        m_trusted = false;
    }
    // What goes out is the capture itself unless an estimate is trusted and takes something
    // away. The kept filter's is fixed over the frame, so it was not fitted to the caller's
    // voice in it; the adapting one's only where it leaves 9 dB less than came in (the frame
    // is echo, and what it fitted of a voice is small beside the echo it removed).
    const bool adapting = adaptingLeft < keptLeft && adaptingLeft * kCopyBelow < capture;
    const std::vector<float>& echo = adapting ? m_adaptingEcho : m_keptEcho;
    const double left = adapting ? adaptingLeft : keptLeft;
    const float target = m_trusted && left < capture ? 1.0f : 0.0f;
    // From the last frame's choice to this one's over the frame, so that no step is heard.
    const float ramp = (target - m_weight) / static_cast<float>(m_frameSize);
    for (int i = 0; i < m_frameSize; ++i) {
        const float weight = m_weight + ramp * static_cast<float>(i + 1);
        out[i] = weight == 0 ? captured[i]
                             : ToSample(static_cast<float>(captured[i]) - weight * echo[i]);
    }
    m_weight = target;
    if (adapting) {
        m_kept = m_adapting;
    } else if (adaptingLeft > kLost * keptLeft && keptLeft * kCopyBelow < capture) {
        m_adapting = m_kept;
    }
}

} // namespace sim
