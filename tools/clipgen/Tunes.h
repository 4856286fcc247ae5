// The two tunes of the built-in clips, written for them: a melody over one chord a bar.
#pragma once

#include <cstdint>
#include <vector>

namespace clipgen {

enum class ChordKind : uint8_t { Major, Minor, Seventh };

struct Chord {
    int root; // MIDI note of the bass
    ChordKind kind;
};

struct MelodyNote {
    int midi;    // MIDI note number
    int eighths; // duration in eighth notes
};

struct Bar {
    Chord chord;
    std::vector<MelodyNote> melody; // fills the bar
};

struct Tune {
    int beatsPerBar;
    std::vector<Bar> bars;
};

// "Music 1": a waltz in C major.
const Tune& WaltzInC();
// "Music 2": a song in A minor, four beats a bar.
const Tune& SongInAMinor();

} // namespace clipgen
