// What the card has sent of the listened port and the sound output has not yet played, at
// 8000 samples/s. The card's blocks come in bursts on its own clock and the sound device
// asks on another: playing starts once startSamples are in hand (and again after running
// dry), silence fills every gap, and a backlog over maxSamples (a device clock slower than
// the card's) loses its oldest samples down to startSamples, so the delay stays bounded.
#pragma once

#include <boost/circular_buffer.hpp>

#include <cstddef>
#include <cstdint>

class CJitterBuffer {
public:
    CJitterBuffer(size_t startSamples, size_t maxSamples);

    void Push(const int16_t* samples, size_t n);
    // Exactly n samples in [-1, 1): what is in hand, then silence.
    void Pull(float* out, size_t n);
    // Back to empty and waiting, as at the start.
    void Clear();

    size_t Buffered() const { return m_samples.size(); }
    bool Playing() const { return m_playing; }

private:
    size_t m_start;
    size_t m_max;
    boost::circular_buffer<int16_t> m_samples;
    bool m_playing = false;
};
