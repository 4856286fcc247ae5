// Line echo canceller for the card's echo-cancel setting (speexdsp underneath).
#pragma once

#include <cstdint>

namespace sim {

class EchoCanceller {
public:
    explicit EchoCanceller(int frameSize = 160, int tailSamples = 256);
    ~EchoCanceller();
    EchoCanceller(const EchoCanceller&) = delete;
    EchoCanceller& operator=(const EchoCanceller&) = delete;

    // One frame of frameSize samples: captured minus the echo of playedReference.
    void Process(const int16_t* captured, const int16_t* playedReference, int16_t* out);
    void Reset();
    int FrameSize() const { return m_frameSize; }

private:
    int m_frameSize;
    void* m_state;
};

} // namespace sim
