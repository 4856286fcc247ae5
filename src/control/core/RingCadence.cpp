#include "control/core/RingCadence.h"

#include <cstdio>

std::array<uint8_t, 12> RingCadence::Bytes() const {
    const uint16_t values[6] = {ring1, pause1, ring2, pause2, ring3, pause3};
    std::array<uint8_t, 12> out{};
    for (size_t i = 0; i < 6; ++i) {
        // Low byte first: 1000 (0x03E8) goes out as E8 03.
        out[2 * i] = static_cast<uint8_t>(values[i] & 0xFF);
        out[2 * i + 1] = static_cast<uint8_t>(values[i] >> 8);
    }
    return out;
}

std::string RingCadence::Text() const {
    char text[64];
    std::snprintf(text, sizeof text, "%u:%u/%u:%u/%u:%u", unsigned{ring1}, unsigned{pause1},
                  unsigned{ring2}, unsigned{pause2}, unsigned{ring3}, unsigned{pause3});
    return text;
}
