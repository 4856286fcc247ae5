// The DTMF digits in a sound file, for checking what a recording holds.
#pragma once

#include <string>

namespace sim {

// A name ending in ".wav" (any case) is read as a sound file (libsndfile), any other as
// headerless mu-law, the two codings the card records; false when the file cannot be read.
bool DetectFileDigits(const std::string& path, std::string* digits, std::string* error);

} // namespace sim
