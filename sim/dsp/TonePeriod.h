// One period of a steady tone, made once and shared by every generator playing that tone.
#pragma once

#include "dsp/Tones.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sim {

struct TonePeriod {
    // The longest run a reader may take from any start below length without wrapping.
    static constexpr int kRun = 160;

    int length = 0;               // samples of one period
    std::vector<int16_t> samples; // length + kRun: the period, then its start again
};

// Samples after which the tone repeats exactly at 8 kHz; it divides 8000, because every
// frequency is a whole number of hertz.
int TonePeriodSamples(const ToneDef& tone);

// The tone's period as spandsp makes it, from a cache of the periods in use (thread-safe).
std::shared_ptr<const TonePeriod> TonePeriodOf(const ToneDef& tone);

} // namespace sim
