#include "dsp/EchoCanceller.h"

#include <speex/speex_echo.h>

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

// speexdsp's DC notch at 8000/s: r (1 - z^-1)^2 / (1 - 2r z^-1 + d z^-2).
constexpr double kNotchRadius = 0.9;
constexpr double kNotchDen2 =
    kNotchRadius * kNotchRadius + 0.7 * (1 - kNotchRadius) * (1 - kNotchRadius);
// Where the inverse puts the notch's zeros back as poles, and the gain that makes notch and
// inverse together 0 dB at the top of the band.
constexpr double kPole = 0.98;
constexpr double kBandGain = (1 + kPole) * (1 + kPole) / 4;
constexpr double kHeadroom = 2.0;

int16_t ToSample(double v) {
    return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}

} // namespace

double EchoCanceller::Biquad::Run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

void EchoCanceller::Biquad::Clear() {
    x1 = x2 = y1 = y2 = 0;
}

EchoCanceller::EchoCanceller(int frameSize, int tailSamples)
    : m_frameSize(frameSize), m_state(speex_echo_state_init(frameSize, tailSamples)),
      m_capture(static_cast<size_t>(frameSize)), m_reference(static_cast<size_t>(frameSize)) {
    int rate = 8000;
    speex_echo_ctl(static_cast<SpeexEchoState*>(m_state), SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
    // The inverse notch: 1 / notch with the double zero at DC moved to kPole.
    const double g = kBandGain / kNotchRadius;
    m_unnotch = {g, -2 * kNotchRadius * g, kNotchDen2 * g, -2 * kPole, kPole * kPole};
    // Notch and inverse together, which is what speexdsp sees of the capture.
    m_band = {kBandGain, -2 * kBandGain, kBandGain, -2 * kPole, kPole * kPole};
}

EchoCanceller::~EchoCanceller() {
    speex_echo_state_destroy(static_cast<SpeexEchoState*>(m_state));
}

void EchoCanceller::Process(const int16_t* captured, const int16_t* playedReference, int16_t* out) {
    // The reference goes through the same band filter as the capture, so that the filter
    // speexdsp adapts is the echo path alone, however short the tail.
    for (size_t i = 0; i < m_capture.size(); ++i) {
        m_capture[i] = ToSample(m_unnotch.Run(captured[i]) / kHeadroom);
        m_reference[i] = ToSample(m_band.Run(playedReference[i]));
    }
    speex_echo_cancellation(static_cast<SpeexEchoState*>(m_state), m_capture.data(),
                            m_reference.data(), out);
    for (int i = 0; i < m_frameSize; ++i) {
        out[i] = ToSample(out[i] * kHeadroom);
    }
}

void EchoCanceller::Reset() {
    speex_echo_state_reset(static_cast<SpeexEchoState*>(m_state));
    m_unnotch.Clear();
    m_band.Clear();
}

} // namespace sim
