// The echo a two-wire port returns: part of what the card sends on the channel comes back in
// what the channel captures, some milliseconds later and some decibels weaker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace sim {

class HybridEcho {
public:
    // A loss of this much or more is no echo: the ideal line, and the default.
    static constexpr double kNoEchoDb = 100.0;
    static constexpr uint32_t kMaxDelayMs = 500;

    // False (and no change) for a negative loss or a delay above kMaxDelayMs. A new setting
    // drops the echo that was on its way.
    bool Set(double lossDb, uint32_t delayMs);
    bool On() const { return m_gain > 0.0; }
    double LossDb() const { return m_lossDb; }
    uint32_t DelayMs() const { return m_delayMs; }

    // Each block: first what the card sends, then the capture of the same 20 ms, into which
    // the echo is added (saturating), so a delay shorter than a block comes back in it.
    void Sent(const int16_t* sent, int n);
    void AddEcho(int16_t* capture, int n);
    // Drops the echo on its way; the setting stays.
    void Clear();
    // Nothing but digital silence on its way back.
    bool Quiet() const { return m_loud == 0; }

private:
    double m_lossDb = kNoEchoDb;
    uint32_t m_delayMs = 0;
    double m_gain = 0.0;
    std::deque<int16_t> m_line; // the delay, then what was sent since
    size_t m_loud = 0;          // samples in m_line that are not zero
};

} // namespace sim
