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

// On-hook caller ID after the first ring: it begins with the first block at least
// kCallerIdDelayMs after that ring ends, and the next ring waits until kCallerIdGuardMs after
// it has ended.
inline constexpr uint64_t kCallerIdDelayMs = 500;
inline constexpr uint64_t kCallerIdGuardMs = 200;
// Where that block begins, for blocks of blockMs from the start of the first ring.
uint64_t CallerIdStartMs(const RingCadence& cadence, uint64_t blockMs);
// The block before which the next ring may not begin, for a caller ID of durationMs.
uint64_t CallerIdQuietUntilMs(const RingCadence& cadence, uint64_t blockMs, uint64_t durationMs);

// The cadence from the first ring on. The ring after the first begins no sooner than
// quietUntilMs: a first pause too short for what goes out in it (caller ID) is lengthened, as
// an exchange does, and the cadence runs on as given from that ring.
class RingSchedule {
public:
    explicit RingSchedule(const RingCadence& cadence, uint64_t quietUntilMs = 0);
    // ms counts from the start of the first ring.
    bool RingingAt(uint64_t ms) const;
    // True for the block [ms, ms + blockMs) in which a ring begins.
    bool RingStartsIn(uint64_t ms, uint64_t blockMs) const;
    uint64_t CycleMs() const { return m_cycle; }

private:
    bool CadenceRingingAt(uint64_t ms) const;
    bool CadenceRingStartsIn(uint64_t ms, uint64_t blockMs) const;

    RingCadence m_cadence;
    int m_groups = 1;
    uint64_t m_cycle = 0;
    uint64_t m_extra = 0;
};

} // namespace sim
