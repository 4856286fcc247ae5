// Decoding sound files and resources to the card's signal: 16-bit, 8000/s, mono.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// Any file libsndfile reads, mixed to mono and resampled to 8 kHz; clamped to the WAV
// 'fact' sample count when the file has one. Only a regular file is read, and only at a rate
// and a length within the bounds of dsp/SoundReader.h. On failure *samples is untouched.
bool LoadAudioFile8k(const std::string& path, std::vector<int16_t>* samples, std::string* error);
// The same from memory (a RIFF WAVE resource).
bool DecodeWaveMemory(const uint8_t* data, size_t size, std::vector<int16_t>* samples);

// Headerless µ-law bytes to samples.
std::vector<int16_t> DecodeUlaw(const uint8_t* data, size_t size);
// A headerless file of µ-law bytes; false when it cannot be read, is not a regular file or
// holds more than kMaxSamples bytes.
bool LoadUlawFile(const std::string& path, std::vector<int16_t>* samples, std::string* error);

// The sample count of a RIFF WAVE's 'fact' chunk, or -1 when there is none or the data is
// not RIFF WAVE.
long long WaveFactSampleCount(const uint8_t* data, size_t size);

} // namespace sim
