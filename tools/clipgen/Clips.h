// The two built-in clips, from tune to the bytes the program carries.
#pragma once

#include <cstdint>
#include <vector>

namespace clipgen {

// "Music 1", resource "PCM" 134: headerless G.711 mu-law, 356 s.
inline constexpr uint32_t kMusic1Samples = 2849228;
// "Music 2", resource "WAVE" 136: IMA ADPCM, 490.7 s.
inline constexpr uint32_t kMusic2Samples = 3925264;

// The sound of each clip before it is coded.
std::vector<int16_t> Music1Source();
std::vector<int16_t> Music2Source();

// The clips' bytes; empty when libsndfile fails to code them.
std::vector<uint8_t> Music1Pcm(const std::vector<int16_t>& source);
std::vector<uint8_t> Music2Wave(const std::vector<int16_t>& source);

} // namespace clipgen
