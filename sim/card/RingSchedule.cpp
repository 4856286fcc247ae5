/*
 * Converts ring cadences to and from their 12-byte form and tells, for a time since the first
 * ring, whether a ring sounds or begins. The constructor reduces a cadence to its group count,
 * cycle length and extra first pause, which then stay fixed. The public queries take the extra
 * pause out of the time and pass the rest to the private ones, which know only the plain repeating
 * cycle. CallerIdQuietUntilMs yields a time in the form the constructor takes as quietUntilMs.
 */
#include "card/RingSchedule.h"

#include <algorithm>

namespace sim {

RingCadence DecodeRingCadence(const uint8_t* b) {
    RingCadence c;
    for (int g = 0; g < 3; ++g) {
        c.ring[g] = static_cast<uint16_t>(b[g * 4] | (b[g * 4 + 1] << 8));
        c.pause[g] = static_cast<uint16_t>(b[g * 4 + 2] | (b[g * 4 + 3] << 8));
    }
    return c;
}

std::array<uint8_t, 12> EncodeRingCadence(const RingCadence& c) {
    std::array<uint8_t, 12> b{};
    for (int g = 0; g < 3; ++g) {
        b[g * 4] = static_cast<uint8_t>(c.ring[g] & 0xFF);
        b[g * 4 + 1] = static_cast<uint8_t>(c.ring[g] >> 8);
        b[g * 4 + 2] = static_cast<uint8_t>(c.pause[g] & 0xFF);
        b[g * 4 + 3] = static_cast<uint8_t>(c.pause[g] >> 8);
    }
    return b;
}

bool IsUsableCadence(const RingCadence& c) {
    return c.ring[0] != 0;
}

namespace {
// Rounds up to a block boundary: with 20 ms blocks 1500 stays 1500 and 1510 becomes 1520. A block
// length of 0 means no rounding, which also avoids dividing by zero.
uint64_t ToBlock(uint64_t ms, uint64_t blockMs) {
    return blockMs == 0 ? ms : (ms + blockMs - 1) / blockMs * blockMs;
}
} // namespace

uint64_t CallerIdStartMs(const RingCadence& cadence, uint64_t blockMs) {
    return ToBlock(cadence.ring[0] + kCallerIdDelayMs, blockMs);
}

uint64_t CallerIdQuietUntilMs(const RingCadence& cadence, uint64_t blockMs, uint64_t durationMs) {
    // For a first ring of 1000, 20 ms blocks and a caller ID of 505 ms, the start is 1500, the sum
    // 2205 and the result 2220.
    return ToBlock(CallerIdStartMs(cadence, blockMs) + durationMs + kCallerIdGuardMs, blockMs);
}

RingSchedule::RingSchedule(const RingCadence& cadence, uint64_t quietUntilMs) : m_cadence(cadence) {
    m_groups = cadence.ring[1] == 0 ? 1 : (cadence.ring[2] == 0 ? 2 : 3);
    for (int g = 0; g < m_groups; ++g) {
        m_cycle += static_cast<uint64_t>(cadence.ring[g]) + cadence.pause[g];
    }
    const uint64_t secondRing = static_cast<uint64_t>(cadence.ring[0]) + cadence.pause[0];
    // With one group of ring 1000 and pause 1000, the second ring is due at 2000; a quietUntilMs
    // of 2220 makes m_extra 220.
    m_extra = m_cycle != 0 && quietUntilMs > secondRing ? quietUntilMs - secondRing : 0;
}

// The lengthened pause is inserted at the end of the first: before it the cadence's own time,
// after it the cadence's time m_extra earlier.
bool RingSchedule::RingingAt(uint64_t ms) const {
    const uint64_t pauseEnd = static_cast<uint64_t>(m_cadence.ring[0]) + m_cadence.pause[0];
    if (ms < pauseEnd) {
        return CadenceRingingAt(ms);
    }
    // The first test must stay first: it answers false inside the inserted pause and keeps the
    // unsigned subtraction from wrapping.
    return ms >= pauseEnd + m_extra && CadenceRingingAt(ms - m_extra);
}

bool RingSchedule::RingStartsIn(uint64_t ms, uint64_t blockMs) const {
    const uint64_t pauseEnd = static_cast<uint64_t>(m_cadence.ring[0]) + m_cadence.pause[0];
    const uint64_t end = ms + blockMs;
    // The first ring, the only one before the inserted pause.
    if (ms == 0 && blockMs > 0 && m_cycle != 0) {
        return true;
    }
    // Only the part of the block after the inserted pause counts. With pauseEnd 2000 and m_extra
    // 220, the block [2200, 2240) is cut to [2220, 2240) and looked up as [2000, 2020), where a
    // ring starts.
    const uint64_t from = std::max(ms, pauseEnd + m_extra);
    return from < end && CadenceRingStartsIn(from - m_extra, end - from);
}

bool RingSchedule::CadenceRingingAt(uint64_t ms) const {
    if (m_cycle == 0) {
        return false;
    }
    // t is below the sum of all groups, so taking off each ring and pause in turn ends in one of
    // them.
    uint64_t t = ms % m_cycle;
    for (int g = 0; g < m_groups; ++g) {
        if (t < m_cadence.ring[g]) {
            return true;
        }
        t -= m_cadence.ring[g];
        if (t < m_cadence.pause[g]) {
            return false;
        }
        t -= m_cadence.pause[g];
    }
    return false;
}

bool RingSchedule::CadenceRingStartsIn(uint64_t ms, uint64_t blockMs) const {
    if (m_cycle == 0) {
        return false;
    }
    // Ring starts lie at fixed offsets of the cycle; test whether one falls in the block.
    uint64_t offset = 0;
    for (int g = 0; g < m_groups; ++g) {
        if (m_cadence.ring[g] != 0) {
            // base is this group's start in the cycle holding ms and may lie before the block,
            // hence the step to later cycles. With a cycle of 5000 and the block [4990, 5010),
            // start 0 is too early and 5000 matches.
            const uint64_t base = ms - ms % m_cycle + offset;
            for (uint64_t start = base; start < ms + blockMs; start += m_cycle) {
                if (start >= ms) {
                    return true;
                }
            }
        }
        offset += static_cast<uint64_t>(m_cadence.ring[g]) + m_cadence.pause[g];
    }
    return false;
}

} // namespace sim
