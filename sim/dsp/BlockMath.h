// Whole-block measures of 16-bit samples that every channel takes several times a block.
// SSE2 where the compiler has it (any x86-64): at -O2 it leaves these loops scalar, and no
// library we use offers them on int16 blocks.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sim {

// True when every sample is exactly zero (digital silence).
inline bool IsSilent(const int16_t* x, int n) {
    int i = 0;
    int16_t any = 0;
#if defined(__SSE2__)
    __m128i acc = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        __m128i v;
        std::memcpy(&v, x + i, sizeof v);
        acc = _mm_or_si128(acc, v);
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(acc, _mm_setzero_si128())) != 0xFFFF) {
        return false;
    }
#endif
    for (; i < n; ++i) {
        any = static_cast<int16_t>(any | x[i]);
    }
    return any == 0;
}

// The exact sum of the squares of the samples (at most n * 2^30).
inline int64_t SumOfSquares(const int16_t* x, int n) {
    int i = 0;
    int64_t sum = 0;
#if defined(__SSE2__)
    // Each pair's a*a + b*b is at most 2^31: exact as an unsigned 32-bit lane, widened to
    // 64 bits before it is added up.
    const __m128i zero = _mm_setzero_si128();
    __m128i acc = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        __m128i v;
        std::memcpy(&v, x + i, sizeof v);
        const __m128i pairs = _mm_madd_epi16(v, v);
        acc = _mm_add_epi64(acc, _mm_unpacklo_epi32(pairs, zero));
        acc = _mm_add_epi64(acc, _mm_unpackhi_epi32(pairs, zero));
    }
    int64_t lanes[2];
    std::memcpy(lanes, &acc, sizeof lanes);
    sum = lanes[0] + lanes[1];
#endif
    for (; i < n; ++i) {
        sum += static_cast<int32_t>(x[i]) * x[i];
    }
    return sum;
}

} // namespace sim
