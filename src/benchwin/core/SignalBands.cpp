/*
 * Turns a block of samples into one level per frequency bin and keeps a decaying peak over those
 * levels. The bank's constructor prepares the window weights and one coefficient per bin; Measure
 * then only reads them, so it can be called repeatedly with no state carried between calls.
 * CPeakHold does carry state, and its result depends on being fed the time since its previous
 * feed.
 */
#include "benchwin/core/SignalBands.h"

#include "benchwin/core/MeterBallistics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMaxSinePowerDb = 3.14;
constexpr double kSampleRate = 8000.0;

} // namespace

double SineDbm0(double amplitude) {
    // Written as a negation so that NaN also lands on the floor and the logarithm never sees zero.
    // Half of full scale, 16384, gives -6.02 + 3.14 = -2.88.
    if (!(amplitude > 0.0)) {
        return kSpectrumFloorDbm0;
    }
    return std::max(20.0 * std::log10(amplitude / 32768.0) + kMaxSinePowerDb, kSpectrumFloorDbm0);
}

double SpectrumFraction(double dbm0) {
    return std::clamp((dbm0 - kSpectrumFloorDbm0) / (kSpectrumTopDbm0 - kSpectrumFloorDbm0), 0.0,
                      1.0);
}

CGoertzelBank::CGoertzelBank() : m_window(kSpectrumWindow) {
    for (int i = 0; i < kSpectrumWindow; ++i) {
        m_window[static_cast<size_t>(i)] =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kSpectrumWindow - 1));
    }
    // Both ends of the band count: 3400 / 10 + 1 = 341 bins. BinOf must use the same count to stay
    // within the bank.
    const int bins = static_cast<int>((kSpectrumHighHz - kSpectrumLowHz) / kSpectrumStepHz) + 1;
    for (int b = 0; b < bins; ++b) {
        m_coefficients.push_back(2.0 * std::cos(2.0 * std::numbers::pi * BinHz(b) / kSampleRate));
    }
}

int CGoertzelBank::BinOf(double hz) {
    const int bins = static_cast<int>((kSpectrumHighHz - kSpectrumLowHz) / kSpectrumStepHz) + 1;
    return std::clamp(static_cast<int>(std::lround((hz - kSpectrumLowHz) / kSpectrumStepHz)), 0,
                      bins - 1);
}

void CGoertzelBank::Measure(const int16_t* samples, int n, std::vector<double>* dbm0) const {
    // The window's samples once, weighted, so the bins' loops are multiply-adds alone.
    double x[kSpectrumWindow] = {};
    const int take = std::clamp(n, 0, kSpectrumWindow);
    // A short input sits at the window's end, and of a long one only the newest samples are taken.
    const int offset = kSpectrumWindow - take;
    for (int i = 0; i < take; ++i) {
        x[offset + i] = samples[n - take + i] * m_window[static_cast<size_t>(offset + i)];
    }
    // A Hann window passes half a sine's amplitude: |X| = A N / 4.
    const double scale = 4.0 / kSpectrumWindow;
    dbm0->resize(m_coefficients.size());
    for (size_t b = 0; b < m_coefficients.size(); ++b) {
        const double c = m_coefficients[b];
        double s1 = 0.0, s2 = 0.0;
        for (double v : x) {
            const double s0 = v + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // The squared magnitude straight from the last two states, with no phase needed. Rounding
        // can leave it slightly below zero, hence the clamp before the root.
        const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        (*dbm0)[b] = SineDbm0(std::sqrt(std::max(power, 0.0)) * scale);
    }
}

void CPeakHold::Feed(const std::vector<double>& dbm0, int64_t elapsedMs) {
    if (m_peak.size() != dbm0.size()) {
        m_peak.assign(dbm0.size(), kSpectrumFloorDbm0);
        m_ageMs.assign(dbm0.size(), 0);
    }
    for (size_t b = 0; b < dbm0.size(); ++b) {
        m_ageMs[b] += elapsedMs;
        // Past the hold the peak drops by the whole interval's fall, 2 dB for 100 ms. The
        // comparison with the new level comes after, so the peak never ends below it, and an equal
        // level restarts the hold.
        if (m_ageMs[b] > kPeakHoldMs) {
            m_peak[b] -= kMeterFallDbPerSecond * static_cast<double>(elapsedMs) / 1000.0;
        }
        if (dbm0[b] >= m_peak[b]) {
            m_peak[b] = dbm0[b];
            m_ageMs[b] = 0;
        }
        m_peak[b] = std::max(m_peak[b], kSpectrumFloorDbm0);
    }
}

void CPeakHold::Reset() {
    m_peak.clear();
    m_ageMs.clear();
}
