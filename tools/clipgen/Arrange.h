// Turns a tune into the notes of a clip: repeated, varied, closed with a held final chord and
// framed by silence, at the tempo that makes it fill the clip.
#pragma once

#include "Synth.h"
#include "Tunes.h"

#include <cstdint>
#include <vector>

namespace clipgen {

struct Arrangement {
    int repeats;      // times the whole tune is played before the closing bars
    uint32_t samples; // the clip's length
};

// Silence before the first note and at least this much after the last bar.
inline constexpr uint32_t kLeadInSamples = 2000;
inline constexpr uint32_t kMinTailSamples = 8000;

std::vector<Note> Arrange(const Tune& tune, const Arrangement& arrangement);

// Samples per beat for that arrangement (even, so that an eighth note is whole samples).
uint32_t SamplesPerBeat(const Tune& tune, const Arrangement& arrangement);

} // namespace clipgen
