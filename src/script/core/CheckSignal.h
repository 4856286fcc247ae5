// What a check that looks at a port's signal measured, kept with its outcome so that the HTML
// report can plot it: the level against its limits, the level block by block as the check
// waited (its cadence), the spectrum of what a telephone heard last, and what the country's
// table expected. Bounded: a long wait keeps its last kMaxBlocks blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CheckSignal {
    enum class Kind { None, Level, Tone, Digits, CallerId };
    static constexpr size_t kMaxBlocks = 500; // 10 s of 20 ms blocks
    static constexpr int kBlockMs = 20;
    // The spectrum's bins: kSpectrumFirstHz, then every kSpectrumStepHz, kSpectrumBins in all.
    static constexpr int kSpectrumFirstHz = 200;
    static constexpr int kSpectrumStepHz = 25;
    static constexpr int kSpectrumBins = 137; // to 3600 Hz
    // Below this a block counts as silence in the timeline.
    static constexpr float kPresenceDbm0 = -45.0F;

    Kind kind = Kind::None;
    std::string measured; // what the levels are of: "heard by the telephone on channel 3"
    // Kind::Level: what was read and the check's limits.
    double levelDbm0 = -100;
    double minDbm0 = 0;
    double maxDbm0 = 0;
    // Each block's level, oldest first, as the check waited; empty for a check that did not.
    std::vector<float> blockDbm0;
    // Kind::Tone: the expected tone's frequencies (Hz) and cadence (ms on, off, ...; empty for
    // a continuous tone), from the country's table; and the spectrum, in dBm0 per bin (its
    // loudest over 40 ms), of the last second a telephone heard (empty when the bench keeps no
    // audio of that port).
    std::vector<int> expectedHz;
    std::vector<int> expectedCadenceMs;
    std::vector<float> spectrumDbm0;

    bool Measured() const { return kind != Kind::None; }
    void AddBlock(float dbm0);
};

// The spectrum of µ-law samples (8000/s) in CheckSignal's bins, each bin's level in dBm0.
std::vector<float> MulawSpectrum(const std::vector<uint8_t>& mulaw);
// The table's code of a tone as a check names it ("busy", "Dial tone", "ringback"): 1 dial,
// 2 busy, 3 ring-back, 4 congestion, 0 for none of them.
int ToneCode(const std::string& name);
