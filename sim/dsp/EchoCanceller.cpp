#include "dsp/EchoCanceller.h"

#include <algorithm>
#include <cmath>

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

int16_t ToSample(float v) {
    return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}

// Eight partial sums, so that the compiler can keep them in vector registers.
float Dot(const float* a, const float* b, int n) {
    float s[8] = {};
    for (int k = 0; k < n; k += 8) {
        for (int j = 0; j < 8; ++j) {
            s[j] += a[k + j] * b[k + j];
        }
    }
    return ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
}

float WeightedEnergy(const float* g, const float* x, int n) {
    float s[8] = {};
    for (int k = 0; k < n; k += 8) {
        for (int j = 0; j < 8; ++j) {
            s[j] += g[k + j] * x[k + j] * x[k + j];
        }
    }
    return ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
}

} // namespace

EchoCanceller::EchoCanceller(int frameSize, int tailSamples)
    : m_frameSize(frameSize), m_taps((std::max(tailSamples, 8) + 7) / 8 * 8),
      m_adapting(static_cast<size_t>(m_taps)), m_kept(static_cast<size_t>(m_taps)),
      m_gains(static_cast<size_t>(m_taps)), m_history(2 * static_cast<size_t>(m_taps)),
      m_adaptingOut(static_cast<size_t>(frameSize)), m_keptOut(static_cast<size_t>(frameSize)),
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
    double adaptingLeft = 0, keptLeft = 0, capture = 0;
    for (int i = 0; i < m_frameSize; ++i) {
        const auto d = static_cast<float>(captured[i]);
        const auto x = static_cast<float>(playedReference[i]);
        Push(x);
        const float* window = &m_history[static_cast<size_t>(m_at)];
        const float e = d - Dot(m_adapting.data(), window, m_taps);
        const float kept = d - Dot(m_kept.data(), window, m_taps);
        m_adaptingOut[i] = e;
        m_keptOut[i] = kept;
        adaptingLeft += static_cast<double>(e) * e;
        keptLeft += static_cast<double>(kept) * kept;
        capture += static_cast<double>(d) * d;
        if (DoubleTalk(d, x)) {
            continue;
        }
        const float norm = WeightedEnergy(m_gains.data(), window, m_taps);
        const float step = kStep * e / (norm + kRegularise);
        for (int k = 0; k < m_taps; ++k) {
            m_adapting[k] += step * m_gains[k] * window[k];
        }
    }
    const std::vector<float>& best = adaptingLeft < keptLeft ? m_adaptingOut : m_keptOut;
    for (int i = 0; i < m_frameSize; ++i) {
        out[i] = ToSample(best[i]);
    }
    if (adaptingLeft < keptLeft && adaptingLeft * kCopyBelow < capture) {
        m_kept = m_adapting;
    } else if (adaptingLeft > kLost * keptLeft && keptLeft * kCopyBelow < capture) {
        m_adapting = m_kept;
    }
}

} // namespace sim
