// The GainByte of the gain commands as the card applies it: bit 7 mutes, bits 0-6 are a
// level where 50 is 0 dB and each step is 0.24 dB (0 is -12 dB, 100 is +12 dB); levels
// above 100 act as 100.
#pragma once

#include <cstdint>

namespace sim {

inline constexpr uint8_t kGainMute = 0x80;
inline constexpr uint8_t kGainDefault = 50;

double GainFactor(uint8_t gainByte); // 0 when muted
void ApplyGain(int16_t* samples, int n, uint8_t gainByte);

} // namespace sim
