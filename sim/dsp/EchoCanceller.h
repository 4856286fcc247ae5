// Line echo canceller for the card's echo-cancel setting: a time-domain proportionate NLMS
// filter (IPNLMS) over a 64 ms window, for a hybrid's sparse echo path (a delay and a short
// response). Ours rather than speexdsp's: its frequency-domain filter measured far too slow to
// converge on music (5 to 19 dB after two seconds).
//
// Double talk: a Geigel detector freezes the adapting filter while the near end is louder
// than any echo could be, and a second, fixed copy of the filter keeps the last good state;
// the fixed copy takes the adapting one only while that cancels well.
//
// The talker is left alone: a frame goes out as it came in unless the copy's estimate has
// proved to be echo (the capture holds it) and subtracting it leaves less. An adaptive filter
// with no echo to learn fits some of the caller's voice to the music played, so a frame chosen
// for what it left would take whole decibels of the voice away.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

class EchoCanceller {
public:
    explicit EchoCanceller(int frameSize = 160, int tailSamples = 512);

    // One frame of frameSize samples: captured minus the echo of playedReference, which is
    // what was sent in the same frame (the echo follows it by 0 to tailSamples).
    void Process(const int16_t* captured, const int16_t* playedReference, int16_t* out);
    void Reset();
    int FrameSize() const { return m_frameSize; }

private:
    void UpdateGains();
    void Push(float reference);
    bool DoubleTalk(float captured, float reference);

    int m_frameSize;
    int m_taps;
    std::vector<float> m_adapting;
    std::vector<float> m_kept;
    std::vector<float> m_gains;        // the proportionate step per tap, from the filter each frame
    std::vector<float> m_history;      // the reference twice over, so that a window is contiguous
    int m_at = 0;                      // where the newest reference sample is in m_history
    std::vector<float> m_adaptingEcho; // each filter's echo estimate over the frame
    std::vector<float> m_keptEcho;
    // The kept estimate's product with the capture and its energy, summed with a memory;
    // whether it is taken for echo, and how much of an estimate went out at the last frame's end.
    double m_shared = 0;
    double m_estimate = 0;
    bool m_trusted = false;
    float m_weight = 0;
    // Geigel: the far end's peak over the window, kept in runs of kPeakRun samples.
    std::vector<float> m_peaks;
    int m_peakAt = 0;
    int m_peakFill = 0;
    float m_runPeak = 0;
    int m_hold = 0; // samples of double talk still to hold the filter
};

} // namespace sim
