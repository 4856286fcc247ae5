#include "dsp/G711.h"

#include "dsp/SpanDsp.h"

#include <array>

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

namespace {

// spandsp's encoder for every sample value: a look-up per sample in place of its bit search,
// which runs on every channel's capture each block.
const std::array<uint8_t, 65536>& UlawTable() {
    static const std::array<uint8_t, 65536> table = [] {
        std::array<uint8_t, 65536> t{};
        for (int v = -32768; v <= 32767; ++v) {
            t[static_cast<uint16_t>(v)] = linear_to_ulaw(v);
        }
        return t;
    }();
    return table;
}

} // namespace

void LinearToUlaw(const int16_t* in, uint8_t* out, size_t n) {
    const std::array<uint8_t, 65536>& table = UlawTable();
    for (size_t i = 0; i < n; ++i) {
        out[i] = table[static_cast<uint16_t>(in[i])];
    }
}

} // namespace sim
