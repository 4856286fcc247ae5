// The RIFF WAVE of "Music 2": mono IMA ADPCM whose last block is cut to the samples it holds.
#pragma once

#include <cstdint>
#include <vector>

namespace clipgen {

// Bytes of an IMA ADPCM block of `samples` mono samples: the 4-byte header holds the first
// sample, the rest go eight to a 4-byte word.
uint32_t ImaBlockBytes(uint32_t samples);

// Re-frames libsndfile's IMA ADPCM WAVE of `samples` samples (its last block padded to full
// size) into one whose last block is only as long as its samples need, with the fmt, fact and
// data chunks written here. Empty when the input is not mono 8000/s IMA ADPCM in 256-byte
// blocks of 505 samples holding at least `samples`.
std::vector<uint8_t> ImaWaveWithShortLastBlock(const std::vector<uint8_t>& sndfileWave,
                                               uint32_t samples);

} // namespace clipgen
