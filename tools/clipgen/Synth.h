// A small additive synthesiser for the built-in clips: integer arithmetic throughout, so the
// same notes give the same samples on every machine and compiler.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace clipgen {

enum class Voice : uint8_t { Piano, Flute, Pad, Harp, Bass };

struct Note {
    uint32_t start;  // first sample
    uint32_t length; // samples until the release begins
    int midi;        // MIDI note number, 69 is A4 (440 Hz)
    Voice voice;
};

// Mixes the notes into a clip of `samples` 16-bit samples at 8000/s; silence where no note
// sounds (exact zeros).
std::vector<int16_t> Render(const std::vector<Note>& notes, uint32_t samples);

} // namespace clipgen
