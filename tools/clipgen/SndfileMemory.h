// Encoding with libsndfile into memory, through its virtual I/O.
#pragma once

#include <cstdint>
#include <vector>

namespace clipgen {

// The bytes libsndfile writes for mono samples at 8000/s in `format` (SF_FORMAT_*); empty
// when it refuses the format or fails.
std::vector<uint8_t> EncodeWithSndfile(const std::vector<int16_t>& samples, int format);

} // namespace clipgen
