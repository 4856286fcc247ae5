#include "dsp/G711.h"

#include "dsp/SpanDsp.h"

namespace sim {

uint8_t LinearToUlaw(int16_t sample) {
    return linear_to_ulaw(sample);
}

int16_t UlawToLinear(uint8_t code) {
    return ulaw_to_linear(code);
}

void UlawToLinear(const uint8_t* in, int16_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        out[i] = ulaw_to_linear(in[i]);
    }
}

void LinearToUlaw(const int16_t* in, uint8_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        out[i] = linear_to_ulaw(in[i]);
    }
}

} // namespace sim
