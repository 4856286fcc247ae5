/*
 * Holds the two melodies as constant tables, one chord and a run of notes per bar. Durations are
 * in eighths, so the notes of a bar must add up to twice beatsPerBar: 6 in the waltz and 8 in the
 * song. Both tunes have 16 bars, which makes 48 and 64 beats for one pass.
 */
#include "Tunes.h"

namespace clipgen {

namespace {

// MIDI numbers rise by one per semitone and 12 per octave, as from A4 = 69 to A5 = 81. The enum is
// unscoped so that the names convert to the int fields without casts.
enum : int {
    G2 = 43,
    A2 = 45,
    C3 = 48,
    D3 = 50,
    E3 = 52,
    F3 = 53,
    Gs4 = 68,
    A4 = 69,
    B4 = 71,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    F5 = 77,
    G5 = 79,
    A5 = 81,
    C6 = 84,
};

// The roots run from 43 to 53, below the lowest melody note, 68.
constexpr Chord C{C3, ChordKind::Major};
constexpr Chord F{F3, ChordKind::Major};
constexpr Chord G{G2, ChordKind::Major};
// Same root as G; only the kind differs.
constexpr Chord G7{G2, ChordKind::Seventh};
constexpr Chord Am{A2, ChordKind::Minor};
constexpr Chord Dm{D3, ChordKind::Minor};
constexpr Chord E7{E3, ChordKind::Seventh};

} // namespace

const Tune& WaltzInC() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The closing G7 bar mixes lengths, 3 + 1 + 2 = 6, and leads to a C held for the whole
    // last bar.
    static const Tune tune{3,
                           {
                               {C, {{E5, 2}, {G5, 2}, {G5, 2}}},
                               {C, {{E5, 2}, {D5, 2}, {C5, 2}}},
                               {F, {{F5, 2}, {A5, 2}, {A5, 2}}},
                               {C, {{G5, 6}}},
                               {G, {{G5, 2}, {F5, 2}, {D5, 2}}},
                               {G7, {{B4, 2}, {D5, 2}, {F5, 2}}},
                               {C, {{E5, 2}, {D5, 2}, {C5, 2}}},
                               {C, {{C5, 6}}},
                               {Am, {{A5, 2}, {C6, 2}, {A5, 2}}},
                               {F, {{F5, 2}, {A5, 2}, {F5, 2}}},
                               {C, {{G5, 2}, {E5, 2}, {C5, 2}}},
                               {G, {{D5, 6}}},
                               {C, {{E5, 2}, {G5, 2}, {C6, 2}}},
                               {F, {{A5, 2}, {F5, 2}, {C5, 2}}},
                               {G7, {{D5, 3}, {E5, 1}, {D5, 2}}},
                               {C, {{C5, 6}}},
                           }};
    return tune;
}

const Tune& SongInAMinor() {
    // A bar may mix lengths as long as it reaches 8, as the first does with 2 + 2 + 1 + 1 + 2.
    static const Tune tune{4,
                           {
                               {Am, {{E5, 2}, {A5, 2}, {G5, 1}, {F5, 1}, {E5, 2}}},
                               {F, {{F5, 4}, {E5, 2}, {D5, 2}}},
                               {C, {{E5, 2}, {G5, 2}, {E5, 2}, {C5, 2}}},
                               {G, {{D5, 6}, {B4, 2}}},
                               {Am, {{C5, 2}, {E5, 2}, {A5, 3}, {G5, 1}}},
                               {F, {{F5, 2}, {E5, 2}, {D5, 2}, {C5, 2}}},
                               {E7, {{B4, 2}, {Gs4, 2}, {B4, 2}, {D5, 2}}},
                               {E7, {{E5, 8}}},
                               {F, {{A5, 2}, {G5, 2}, {F5, 2}, {E5, 2}}},
                               {G, {{D5, 2}, {G5, 2}, {B4, 2}, {D5, 2}}},
                               {C, {{C5, 3}, {E5, 1}, {G5, 4}}},
                               {Am, {{A5, 2}, {E5, 2}, {C5, 2}, {A4, 2}}},
                               {Dm, {{D5, 2}, {F5, 2}, {A5, 2}, {F5, 2}}},
                               {E7, {{E5, 2}, {B4, 2}, {Gs4, 2}, {B4, 2}}},
                               {Am, {{A4, 2}, {C5, 2}, {E5, 2}, {C5, 2}}},
                               {Am, {{A4, 8}}},
                           }};
    return tune;
}

} // namespace clipgen
