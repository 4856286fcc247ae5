#include "dsp/FrequencyShift.h"

#include <cmath>
#include <complex>
// liquid-dsp uses std::complex when <complex> comes first.
#include <liquid/liquid.h>

namespace sim {

namespace {
// Semi-length 16 (33 taps, a few ms of delay) keeps the image of a shifted tone more than
// 40 dB down from 200 Hz to 3700 Hz; twice as long costs twice as much for no audible gain.
constexpr unsigned kHilbertSemiLength = 16;
constexpr float kStopBandDb = 60.0f;
constexpr double kSampleRate = 8000.0;
} // namespace

struct FrequencyShift::State {
    firhilbf hilbert = nullptr;
    std::complex<double> carrier{1.0, 0.0}; // e^(j 2 pi f t), turned a step each sample
    std::complex<double> step;
};

FrequencyShift::FrequencyShift(double offsetHz) : m_state(std::make_unique<State>()) {
    m_state->hilbert = firhilbf_create(kHilbertSemiLength, kStopBandDb);
    m_state->step = std::polar(1.0, 2.0 * M_PI * offsetHz / kSampleRate);
}

FrequencyShift::~FrequencyShift() {
    firhilbf_destroy(m_state->hilbert);
}

void FrequencyShift::Process(float* x, int n) {
    State& s = *m_state;
    for (int i = 0; i < n; ++i) {
        std::complex<float> analytic;
        firhilbf_r2c_execute(s.hilbert, x[i], &analytic);
        x[i] = static_cast<float>(analytic.real() * s.carrier.real() -
                                  analytic.imag() * s.carrier.imag());
        s.carrier *= s.step;
    }
    // Rounding would let the carrier's magnitude drift away from 1.
    s.carrier /= std::abs(s.carrier);
}

} // namespace sim
