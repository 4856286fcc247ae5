// A real frequency shift, as a carrier system makes one: every component of the signal moves
// by the same number of hertz (a tone of 1000 Hz shifted by 5 Hz comes out at 1005 Hz), which
// no resampling or pitch change does. The analytic signal comes from liquid-dsp's Hilbert
// transformer; the signal comes out delayed by the transformer's few milliseconds.
#pragma once

#include <cstdint>
#include <memory>

namespace sim {

class FrequencyShift {
public:
    explicit FrequencyShift(double offsetHz);
    ~FrequencyShift();
    FrequencyShift(const FrequencyShift&) = delete;
    FrequencyShift& operator=(const FrequencyShift&) = delete;

    // In place: n samples at 8000/s.
    void Process(float* x, int n);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace sim
