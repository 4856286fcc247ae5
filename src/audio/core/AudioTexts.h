// The audio panel's texts and the counts its slider takes. Counts are samples at 8000 a
// second, as the audio objects report them.
#pragma once

#include <cstdint>
#include <string>

inline constexpr uint64_t SAMPLES_PER_SECOND = 8000;

// "Len m:ss" and "Pos m:ss" of whole seconds; minutes have no upper limit.
std::string LengthText(uint64_t samples);
std::string PositionText(uint64_t samples);

// A track bar holds an int: longer sounds stop at its top rather than wrapping negative.
int SliderValue(uint64_t samples);
