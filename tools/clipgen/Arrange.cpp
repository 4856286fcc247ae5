#include "Arrange.h"

#include <array>
#include <cstddef>

namespace clipgen {

namespace {

constexpr int kClosingBars = 2;

// The chord above the bass, kept below the melody.
std::vector<int> ChordTones(const Chord& chord, int shift) {
    const int base = chord.root + shift + 12;
    std::vector<int> tones{base, base + (chord.kind == ChordKind::Minor ? 3 : 4), base + 7};
    if (chord.kind == ChordKind::Seventh) {
        tones.push_back(base + 10);
    }
    for (int& t : tones) {
        if (t > 72) {
            t -= 12;
        }
    }
    return tones;
}

int BassNote(const Chord& chord, int shift) {
    int n = chord.root + shift;
    while (n > 55) {
        n -= 12;
    }
    while (n < 40) {
        n += 12;
    }
    return n;
}

struct Writer {
    std::vector<Note> notes;
    uint32_t eighth;

    void Add(uint32_t at, uint32_t eighths, int midi, Voice voice, uint32_t gap = 0) {
        notes.push_back({at, eighths * eighth - gap, midi, voice});
    }
};

// Even repeats: piano melody over held chords, bass on the first beat. Odd repeats: flute
// melody over a broken chord in eighths, bass held through the bar.
void AddBar(const Bar& bar, int beatsPerBar, int shift, bool broken, uint32_t at, Writer* w) {
    const uint32_t barEighths = static_cast<uint32_t>(2 * beatsPerBar);
    uint32_t pos = at;
    for (const MelodyNote& m : bar.melody) {
        const auto eighths = static_cast<uint32_t>(m.eighths);
        w->Add(pos, eighths, m.midi + shift, broken ? Voice::Flute : Voice::Piano, w->eighth / 8);
        pos += eighths * w->eighth;
    }
    const std::vector<int> tones = ChordTones(bar.chord, shift);
    const int bass = BassNote(bar.chord, shift);
    if (!broken) {
        for (int t : tones) {
            w->Add(at, barEighths, t, Voice::Pad);
        }
        w->Add(at, 2, bass, Voice::Bass);
        return;
    }
    static constexpr std::array<size_t, 6> kPattern = {0, 1, 2, 3, 2, 1};
    for (uint32_t e = 0; e < barEighths; ++e) {
        const size_t i = kPattern[e % kPattern.size()];
        const int t = i < tones.size() ? tones[i] : tones[0] + 12;
        w->Add(at + e * w->eighth, 1, t, Voice::Harp);
    }
    w->Add(at, barEighths, bass, Voice::Bass);
}

} // namespace

uint32_t SamplesPerBeat(const Tune& tune, const Arrangement& a) {
    const auto bars =
        static_cast<uint32_t>(a.repeats) * static_cast<uint32_t>(tune.bars.size()) + kClosingBars;
    const uint32_t beats = bars * static_cast<uint32_t>(tune.beatsPerBar);
    return ((a.samples - kLeadInSamples - kMinTailSamples) / beats) & ~1u;
}

std::vector<Note> Arrange(const Tune& tune, const Arrangement& a) {
    const uint32_t beat = SamplesPerBeat(tune, a);
    const uint32_t bar = beat * static_cast<uint32_t>(tune.beatsPerBar);
    Writer w{{}, beat / 2};
    // The middle repeats move to the subdominant and a tone down; the last is in the home key.
    static constexpr std::array<int, 3> kShifts = {0, 5, -2};
    uint32_t at = kLeadInSamples;
    int shift = 0;
    bool broken = false;
    for (int r = 0; r < a.repeats; ++r) {
        shift = r == a.repeats - 1 ? 0 : kShifts[static_cast<size_t>(r / 2) % kShifts.size()];
        broken = r % 2 == 1;
        for (const Bar& b : tune.bars) {
            AddBar(b, tune.beatsPerBar, shift, broken, at, &w);
            at += bar;
        }
    }
    // Closing: the home chord held over two bars under the tune's last note.
    const Bar& last = tune.bars.back();
    const uint32_t closing = static_cast<uint32_t>(kClosingBars * 2 * tune.beatsPerBar);
    w.Add(at, closing - 2, last.melody.back().midi, broken ? Voice::Flute : Voice::Piano);
    for (int t : ChordTones(last.chord, 0)) {
        w.Add(at, closing - 2, t, Voice::Pad);
    }
    w.Add(at, closing - 2, BassNote(last.chord, 0), Voice::Bass);
    return w.notes;
}

} // namespace clipgen
