// One direction of an impaired line: its loss, its carrier's frequency shift and its noise,
// in that order (the noise comes in after the shift, as on a real line).
#pragma once

#include "dsp/FrequencyShift.h"
#include "dsp/LineNoise.h"

#include <vardex/bench.h>

#include <cstdint>
#include <memory>

namespace sim {

// Every value in its range (vardex::LineImpairments); a twist only where there is a keypad.
bool IsUsableLine(const vardex::LineImpairments& line, bool hasKeypad);
// No loss, no noise and no shift: the signal passes untouched (a twist is the keypad's).
bool IsIdealLine(const vardex::LineImpairments& line);

class LinePath {
public:
    LinePath(const vardex::LineImpairments& line, int seed);

    // In place, saturating: n samples (at most 160).
    void Process(int16_t* x, int n);

private:
    float m_gain;
    std::unique_ptr<FrequencyShift> m_shift;
    std::unique_ptr<LineNoise> m_noise;
};

} // namespace sim
