// Saturating mixing of one signal into another.
#pragma once

#include <algorithm>
#include <cstdint>

namespace sim {

inline int16_t Saturate(int value) {
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

inline void MixInto(int16_t* out, const int16_t* in, int n) {
    for (int i = 0; i < n; ++i) {
        out[i] = Saturate(out[i] + in[i]);
    }
}

} // namespace sim
