/*
 * Scales 16-bit samples in place by the factor decoded from a gain byte.
 */
#include "card/Gain.h"

#include <algorithm>
#include <cmath>

namespace sim {

double GainFactor(uint8_t gainByte) {
    if ((gainByte & kGainMute) != 0) {
        return 0.0;
    }
    const int level = std::min(gainByte & 0x7F, 100);
    // Level 75 gives 25 * 0.24 = 6 dB, a factor of about 2.
    return std::pow(10.0, (level - 50) * 0.24 / 20.0);
}

void ApplyGain(int16_t* samples, int n, uint8_t gainByte) {
    if ((gainByte & 0x7F) == kGainDefault && (gainByte & kGainMute) == 0) {
        return; // 0 dB: leave the samples bit-exact
    }
    const double f = GainFactor(gainByte);
    for (int i = 0; i < n; ++i) {
        const long v = std::lround(samples[i] * f);
        // Rounded as a long first, so loud samples saturate instead of wrapping.
        samples[i] = static_cast<int16_t>(std::clamp(v, -32768L, 32767L));
    }
}

} // namespace sim
