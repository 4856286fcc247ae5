// Ringing by a cadence of up to three ring/pause groups (the 12-byte request of
// CMD_SET_RING_CADENCE: six little-endian durations in ms). A second ring of 0 uses only the
// first group, a third ring of 0 only the first two.
#pragma once

#include <array>
#include <cstdint>

namespace sim {

struct RingCadence {
    std::array<uint16_t, 3> ring{1000, 0, 0};
    std::array<uint16_t, 3> pause{4000, 0, 0};
};

RingCadence DecodeRingCadence(const uint8_t* bytes12);
std::array<uint8_t, 12> EncodeRingCadence(const RingCadence& cadence);
// A cadence the card can ring: the first ring must last (else the cycle never rings).
bool IsUsableCadence(const RingCadence& cadence);

class RingSchedule {
public:
    explicit RingSchedule(const RingCadence& cadence);
    // ms counts from the start of the first ring.
    bool RingingAt(uint64_t ms) const;
    // True for the block [ms, ms + blockMs) in which a ring begins.
    bool RingStartsIn(uint64_t ms, uint64_t blockMs) const;
    uint64_t CycleMs() const { return m_cycle; }
    uint64_t FirstPauseMs() const { return m_cadence.ring[0]; }

private:
    RingCadence m_cadence;
    int m_groups = 1;
    uint64_t m_cycle = 0;
};

} // namespace sim
