#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace clipgen {

namespace {

constexpr int kRate = 8000;
constexpr int kTableBits = 12;
constexpr uint32_t kTableSize = 1u << kTableBits;
// Partials above this would fold back below the 4000 Hz limit of the sampling rate.
constexpr double kHighestPartialHz = 3600.0;

struct VoiceDef {
    std::array<int32_t, 4> partials; // weights of harmonics 1 to 4, summing to at most 32768
    int32_t peak;                    // amplitude at the end of the attack
    uint32_t attack;                 // samples
    int32_t sustain;                 // level the decay tends to, in 1/32768 of the peak
    int decayShift;                  // the decay's time constant is 2^decayShift samples
    uint32_t release;                // samples
};

constexpr VoiceDef VoiceFor(Voice v) {
    switch (v) {
    case Voice::Piano:
        return {{20000, 8000, 3500, 1200}, 7600, 60, 9000, 11, 400};
    case Voice::Flute:
        return {{26000, 4500, 1800, 0}, 6000, 480, 24000, 12, 640};
    case Voice::Pad:
        return {{22000, 6000, 2000, 0}, 1700, 960, 22000, 13, 1600};
    case Voice::Harp:
        return {{24000, 6000, 1500, 0}, 3000, 40, 0, 11, 800};
    case Voice::Bass:
        return {{14000, 10000, 5000, 2500}, 3800, 80, 12000, 12, 800};
    }
    return {};
}

// sin(x) for x in [0, pi/2] by its Taylor series: only +, * and /, which IEEE doubles
// round the same everywhere, where libm's sin may differ in the last bit between versions.
double QuarterSine(double x) {
    double term = x;
    double sum = x;
    for (int k = 1; k < 12; ++k) {
        term *= -x * x / ((2.0 * k) * (2.0 * k + 1.0));
        sum += term;
    }
    return sum;
}

const std::array<int16_t, kTableSize>& SineTable() {
    static const std::array<int16_t, kTableSize> table = [] {
        constexpr double kPi = 3.14159265358979323846;
        std::array<int16_t, kTableSize> t{};
        constexpr uint32_t quarter = kTableSize / 4;
        for (uint32_t i = 0; i <= quarter; ++i) {
            const double s = QuarterSine(kPi / 2.0 * static_cast<double>(i) / quarter);
            const auto v = static_cast<int16_t>(std::lround(32767.0 * s));
            t[i] = v;
            t[(kTableSize / 2 - i) % kTableSize] = v;
            t[(kTableSize / 2 + i) % kTableSize] = static_cast<int16_t>(-v);
            t[(kTableSize - i) % kTableSize] = static_cast<int16_t>(-v);
        }
        return t;
    }();
    return table;
}

// Equal temperament from A4, one exact ratio per semitone of the octave above it.
double NoteHz(int midi) {
    static constexpr std::array<double, 12> kRatio = {
        1.0,
        1.0594630943592953,
        1.122462048309373,
        1.189207115002721,
        1.2599210498948732,
        1.3348398541700344,
        1.4142135623730951,
        1.4983070768766815,
        1.5874010519681994,
        1.681792830507429,
        1.7817974362806785,
        1.8877486253633868,
    };
    const int offset = midi - 69;
    const int octave = offset >= 0 ? offset / 12 : -((11 - offset) / 12);
    const int semitone = offset - 12 * octave;
    return std::ldexp(440.0 * kRatio[static_cast<size_t>(semitone)], octave);
}

// The phase step of a 32-bit accumulator for the note at 8000 samples/s.
uint32_t PhaseStep(int midi) {
    return static_cast<uint32_t>(std::llround(std::ldexp(NoteHz(midi) / kRate, 32)));
}

void AddNote(const Note& note, std::vector<int32_t>* mix) {
    const VoiceDef def = VoiceFor(note.voice);
    const auto& sine = SineTable();
    const double hz = NoteHz(note.midi);
    const uint32_t step = PhaseStep(note.midi);
    int partials = 0;
    while (partials < 4 && hz * (partials + 1) <= kHighestPartialHz) {
        ++partials;
    }
    // Envelope in 1/2^24 of the peak; the decay runs towards the sustain level.
    constexpr int32_t kOne = 1 << 24;
    const int32_t sustain = static_cast<int32_t>((int64_t{def.sustain} << 24) >> 15);
    const uint32_t length = std::max(note.length, def.attack);
    const uint32_t end =
        std::min<uint64_t>(uint64_t{note.start} + length + def.release, mix->size()) - note.start;
    int32_t level = 0;
    uint32_t phase = 0;
    for (uint32_t t = 0; t < end; ++t, phase += step) {
        if (t < def.attack) {
            level = static_cast<int32_t>(int64_t{kOne} * t / def.attack);
        } else {
            level -= (level - sustain) >> def.decayShift;
        }
        int64_t gain = level;
        if (t >= length) {
            gain = gain * (length + def.release - t) / def.release;
        }
        int64_t wave = 0;
        for (int k = 0; k < partials; ++k) {
            const uint32_t p = phase * static_cast<uint32_t>(k + 1);
            wave += int64_t{def.partials[static_cast<size_t>(k)]} * sine[p >> (32 - kTableBits)];
        }
        // wave is below 2^30, gain at most 2^24, the peak below 2^15.
        const int64_t sample = (wave >> 15) * def.peak / 32768 * gain >> 24;
        (*mix)[note.start + t] += static_cast<int32_t>(sample);
    }
}

} // namespace

std::vector<int16_t> Render(const std::vector<Note>& notes, uint32_t samples) {
    std::vector<int32_t> mix(samples, 0);
    for (const Note& n : notes) {
        if (n.start < samples) {
            AddNote(n, &mix);
        }
    }
    std::vector<int16_t> out(samples);
    std::transform(mix.begin(), mix.end(), out.begin(),
                   [](int32_t v) { return static_cast<int16_t>(std::clamp(v, -32767, 32767)); });
    return out;
}

} // namespace clipgen
