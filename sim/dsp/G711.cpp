#include "dsp/G711.h"

#include "dsp/SpanDsp.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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

// spandsp's encoder worked out without its bit search or a table, eight samples at a time;
// hand-written because it runs on every channel's capture each block. The biased magnitude (at
// least 0x84) converts exactly to a float whose exponent less seven is the segment and whose top
// four fraction bits are the step within it; saturating at 0x7FFF gives the top code, as
// spandsp's clipping does.
constexpr int kBias = 0x84;
constexpr int kSegmentBase = (127 + 7) << 4; // a float's exponent bias, and segment 0's

inline uint8_t UlawOf(int16_t sample) {
    int x = sample;
    int sign = x >> 15; // 0 or -1
    int biased = std::min(((x ^ sign) - sign) + kBias, 0x7FFF);
    int code = (std::bit_cast<int>(static_cast<float>(biased)) >> 19) - kSegmentBase;
    // The code word is complemented; a negative sample's keeps its sign bit clear.
    return static_cast<uint8_t>(code ^ 0xFF ^ (sign & 0x80));
}

#ifdef __SSE2__
// The codes of eight samples as 16-bit lanes, and their signs (0 or -1).
inline __m128i UlawCodes8(__m128i x, __m128i& sign) {
    const __m128i bias = _mm_set1_epi16(kBias);
    sign = _mm_srai_epi16(x, 15);
    __m128i up = _mm_adds_epi16(x, bias);
    __m128i down = _mm_subs_epi16(bias, x);
    __m128i biased = _mm_or_si128(_mm_and_si128(sign, down), _mm_andnot_si128(sign, up));
    const __m128i zero = _mm_setzero_si128();
    const __m128i base = _mm_set1_epi32(kSegmentBase);
    __m128i lo =
        _mm_srli_epi32(_mm_castps_si128(_mm_cvtepi32_ps(_mm_unpacklo_epi16(biased, zero))), 19);
    __m128i hi =
        _mm_srli_epi32(_mm_castps_si128(_mm_cvtepi32_ps(_mm_unpackhi_epi16(biased, zero))), 19);
    return _mm_packs_epi32(_mm_sub_epi32(lo, base), _mm_sub_epi32(hi, base));
}
#endif

} // namespace

void LinearToUlaw(const int16_t* in, uint8_t* out, size_t n) {
    size_t i = 0;
#ifdef __SSE2__
    const __m128i complement = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i signBit = _mm_set1_epi8(static_cast<char>(0x80));
    for (; i + 16 <= n; i += 16) {
        __m128i signA;
        __m128i signB;
        __m128i a = UlawCodes8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), signA);
        __m128i b =
            UlawCodes8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 8)), signB);
        __m128i sign = _mm_and_si128(_mm_packs_epi16(signA, signB), signBit);
        __m128i codes = _mm_xor_si128(_mm_packus_epi16(a, b), _mm_xor_si128(complement, sign));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), codes);
    }
#endif
    for (; i < n; ++i) {
        out[i] = UlawOf(in[i]);
    }
}

} // namespace sim
