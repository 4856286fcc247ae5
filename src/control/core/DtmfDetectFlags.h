// DTMF detection per audio row: 0x10 the microphone row, 0x01 the speaker row. Other bits
// are sent as 0 and ignored in replies.
#pragma once

#include <cstdint>

struct DtmfDetectFlags {
    static constexpr uint8_t MIC = 0x10;
    static constexpr uint8_t SPEAKER = 0x01;

    bool mic = false;
    bool speaker = false;

    constexpr uint8_t Encode() const {
        return static_cast<uint8_t>((mic ? MIC : 0) | (speaker ? SPEAKER : 0));
    }
    static constexpr DtmfDetectFlags Decode(uint8_t reply) {
        return DtmfDetectFlags{(reply & MIC) != 0, (reply & SPEAKER) != 0};
    }
    bool operator==(const DtmfDetectFlags&) const = default;
};
