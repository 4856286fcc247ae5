// The gain payload: bit 7 mutes, bits 0-6 are the level (the console sends 0 to 100).
#pragma once

#include <cstdint>

struct GainByte {
    bool muted = false;
    int level = 0;

    constexpr uint8_t Encode() const {
        return static_cast<uint8_t>((muted ? 0x80 : 0x00) | (level & 0x7F));
    }
    // Bits 0-6 are the level whatever their value; the slider's range clamps it on display.
    static constexpr GainByte Decode(uint8_t byte) {
        return GainByte{(byte & 0x80) != 0, byte & 0x7F};
    }
    bool operator==(const GainByte&) const = default;
};
