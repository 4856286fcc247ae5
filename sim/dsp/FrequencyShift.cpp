#include "dsp/FrequencyShift.h"

#include <cmath>
#include <complex>
// liquid-dsp uses std::complex when <complex> comes first.
#include <liquid/liquid.h>

namespace sim {

namespace {
// Semi-length 32 (65 taps, 8 ms of delay) keeps the image of a shifted tone more than 40 dB
// down from 200 Hz to 3800 Hz.
constexpr unsigned kHilbertSemiLength = 32;
constexpr float kStopBandDb = 60.0f;
constexpr double kSampleRate = 8000.0;
} // namespace

struct FrequencyShift::State {
    firhilbf hilbert = nullptr;
    double phase = 0.0; // of the shifting carrier, in turns
};

FrequencyShift::FrequencyShift(double offsetHz)
    : m_state(std::make_unique<State>()), m_offsetHz(offsetHz) {
    m_state->hilbert = firhilbf_create(kHilbertSemiLength, kStopBandDb);
}

FrequencyShift::~FrequencyShift() {
    firhilbf_destroy(m_state->hilbert);
}

void FrequencyShift::Process(float* x, int n) {
    State& s = *m_state;
    const double step = m_offsetHz / kSampleRate;
    for (int i = 0; i < n; ++i) {
        std::complex<float> analytic;
        firhilbf_r2c_execute(s.hilbert, x[i], &analytic);
        const double angle = 2.0 * M_PI * s.phase;
        const std::complex<float> carrier(static_cast<float>(std::cos(angle)),
                                          static_cast<float>(std::sin(angle)));
        x[i] = (analytic * carrier).real();
        s.phase += step;
        s.phase -= std::floor(s.phase);
    }
}

} // namespace sim
