// The ring cadence as the card takes it: six durations in milliseconds, ring and pause for
// three groups, sent as 12 little-endian bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct RingCadence {
    uint16_t ring1 = 0;
    uint16_t pause1 = 0;
    uint16_t ring2 = 0;
    uint16_t pause2 = 0;
    uint16_t ring3 = 0;
    uint16_t pause3 = 0;

    std::array<uint8_t, 12> Bytes() const;
    // "%d:%d/%d:%d/%d:%d": ring:pause per group.
    std::string Text() const;
    bool operator==(const RingCadence&) const = default;
};
