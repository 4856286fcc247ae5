// An open sound to the card's signal, 16-bit at 8000/s mono, in bounded pieces: read, mixed to
// mono and resampled a piece at a time, after its rate and length are checked.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

// The rates converted to 8000/s: a ratio of at most 256 either way (8000 / 256 is 31.25).
inline constexpr int kMinSampleRate = 32;
inline constexpr int kMaxSampleRate = 8000 * 256;
// The longest sound the card plays: eight hours at 8000/s, 460.8 MB as it holds them.
inline constexpr long long kMaxSamples = 8LL * 3600 * 8000;

// The error of a sound past maxSamples.
std::string TooLongError(long long maxSamples = kMaxSamples);

// frameLimit: the frames to read at most (a WAV's fact count), or -1 for all. sourceBytes: the
// size of what the sound is read from. A rate out of bounds, or a length the header gives
// that comes to more than maxSamples, is refused before anything is allocated; a sound that
// turns out longer is refused when it passes the bound. On failure *samples is untouched.
bool ReadSound8k(SNDFILE* file, const SF_INFO& info, long long frameLimit, long long sourceBytes,
                 std::vector<int16_t>* samples, std::string* error,
                 long long maxSamples = kMaxSamples);

} // namespace sim
