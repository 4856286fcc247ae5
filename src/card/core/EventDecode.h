// A card event as the console reads it: type and channel from the event word, and the
// argument, which is a value (only its low 8 bits count) or the address of a payload.
#pragma once

#include <vardex/vardex.h>

#include <cstdint>

struct ChannelEvent {
    uint8_t type = 0;     // bits 0-7; bits 8-15 are not used
    uint16_t channel = 0; // bits 16-31, 0-based
    uintptr_t argument = 0;

    uint8_t Value() const { return static_cast<uint8_t>(argument & 0xFF); }
    // 1-based, as the log and the "No." column show it.
    int Number() const { return channel + 1; }
    // Per-channel state exists for 240 channels; anything past it is logged but not applied.
    bool HasChannelSlot() const { return channel < MAX_CHANNELS; }
    template <class T> const T* Payload() const { return reinterpret_cast<const T*>(argument); }
};

inline ChannelEvent DecodeEvent(uint32_t eventWord, uintptr_t argument) {
    return ChannelEvent{EventType(eventWord), EventChannel(eventWord), argument};
}

// PCM_IN and PCM_OUT come once per block per channel; they stay on the card's thread.
inline bool IsRelayEvent(uint8_t type) {
    return type == PCM_IN || type == PCM_OUT;
}
