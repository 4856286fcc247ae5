#include "dsp/EchoCanceller.h"

#include <speex/speex_echo.h>

namespace sim {

EchoCanceller::EchoCanceller(int frameSize, int tailSamples)
    : m_frameSize(frameSize), m_state(speex_echo_state_init(frameSize, tailSamples)) {
    int rate = 8000;
    speex_echo_ctl(static_cast<SpeexEchoState*>(m_state), SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
}

EchoCanceller::~EchoCanceller() {
    speex_echo_state_destroy(static_cast<SpeexEchoState*>(m_state));
}

void EchoCanceller::Process(const int16_t* captured, const int16_t* playedReference, int16_t* out) {
    speex_echo_cancellation(static_cast<SpeexEchoState*>(m_state), captured, playedReference, out);
}

void EchoCanceller::Reset() {
    speex_echo_state_reset(static_cast<SpeexEchoState*>(m_state));
}

} // namespace sim
