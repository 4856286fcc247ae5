// Line echo canceller for the card's echo-cancel setting (speexdsp underneath).
//
// speexdsp high-passes what it cancels from (a DC notch: -10 dB at 100 Hz, a 53 degree phase
// shift at 300 Hz). The capture is first passed through the inverse of that notch, with its
// double zero at DC moved to 0.98, so that a voice with no echo comes out flat within 0.1 dB
// from 300 Hz up and 0.6 dB at 100 Hz; only the band below about 50 Hz is lost.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

class EchoCanceller {
public:
    explicit EchoCanceller(int frameSize = 160, int tailSamples = 256);
    ~EchoCanceller();
    EchoCanceller(const EchoCanceller&) = delete;
    EchoCanceller& operator=(const EchoCanceller&) = delete;

    // One frame of frameSize samples: captured minus the echo of playedReference, which is
    // what was sent in the same frame (the echo follows it by 0 to tailSamples).
    void Process(const int16_t* captured, const int16_t* playedReference, int16_t* out);
    void Reset();
    int FrameSize() const { return m_frameSize; }

private:
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double Run(double x);
        void Clear();
    };

    int m_frameSize;
    void* m_state;
    // The capture made ready for speexdsp: its notch undone (and halved for headroom, since
    // undoing the notch lifts the lowest frequencies); the reference band-limited alike.
    Biquad m_unnotch{};
    Biquad m_band{};
    std::vector<int16_t> m_capture;
    std::vector<int16_t> m_reference;
};

} // namespace sim
