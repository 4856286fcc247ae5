/*
 * Queues what was sent behind a delay's worth of zeros, so that AddEcho, run after Sent for each
 * block, takes samples off the front that late, scales them and mixes them into the capture.
 */
#include "dsp/HybridEcho.h"

#include "dsp/Mix.h"

#include <algorithm>
#include <cmath>

namespace sim {

bool HybridEcho::Set(double lossDb, uint32_t delayMs) {
    // Written negated so that a NaN loss is refused too.
    if (!(lossDb >= 0.0) || delayMs > kMaxDelayMs) {
        return false;
    }
    m_lossDb = lossDb;
    m_delayMs = delayMs;
    m_gain = lossDb >= kNoEchoDb ? 0.0 : std::pow(10.0, -lossDb / 20.0);
    Clear();
    return true;
}

void HybridEcho::Clear() {
    m_line.clear();
    m_loud = 0;
    if (On()) {
        // Eight zeros per millisecond: a delay of 20 ms queues 160.
        m_line.assign(static_cast<size_t>(m_delayMs) * 8, 0);
    }
}

void HybridEcho::Sent(const int16_t* sent, int n) {
    if (On()) {
        m_line.insert(m_line.end(), sent, sent + n);
        m_loud += static_cast<size_t>(n - std::count(sent, sent + n, int16_t{0}));
    }
}

void HybridEcho::AddEcho(int16_t* capture, int n) {
    if (!On()) {
        return;
    }
    for (int i = 0; i < n && !m_line.empty(); ++i) {
        const int16_t back = m_line.front();
        const long echo = std::lround(back * m_gain);
        m_line.pop_front();
        // Tests the unscaled sample, as Sent counts it, so m_loud stays exact.
        m_loud -= back != 0 ? 1 : 0;
        capture[i] = Saturate(capture[i] + static_cast<int>(echo));
    }
}

} // namespace sim
