// G.711 µ-law, the coding of the card's PCM blocks and of ".pcm" files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sim {

inline constexpr uint8_t kUlawSilence = 0xFF;

uint8_t LinearToUlaw(int16_t sample);
int16_t UlawToLinear(uint8_t code);

void UlawToLinear(const uint8_t* in, int16_t* out, size_t n);
void LinearToUlaw(const int16_t* in, uint8_t* out, size_t n);

} // namespace sim
