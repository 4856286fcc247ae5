// Saturating mixing of one signal into another.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sim {

inline int16_t Saturate(int value) {
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

inline void MixInto(int16_t* out, const int16_t* in, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Eight samples at a time: SSE2's saturating add is Saturate(a + b) in each lane. No
    // library we use mixes blocks, and the compiler does not vectorise the loop at -O2.
    for (; i + 8 <= n; i += 8) {
        __m128i a;
        __m128i b;
        std::memcpy(&a, out + i, sizeof a);
        std::memcpy(&b, in + i, sizeof b);
        a = _mm_adds_epi16(a, b);
        std::memcpy(out + i, &a, sizeof a);
    }
#endif
    for (; i < n; ++i) {
        out[i] = Saturate(out[i] + in[i]);
    }
}

} // namespace sim
