// The dial-to-connect bridge's per-channel state, indexed by the 0-based channel index.
#pragma once

#include <vardex/vardex.h>

#include <array>
#include <cstdint>

struct BridgeState {
    std::array<uint8_t, MAX_CHANNELS> connected{};
    std::array<int16_t, MAX_CHANNELS> peer{};
    // The channel's two capture blocks; currentHalf names the one captured last.
    std::array<std::array<uint8_t*, 2>, MAX_CHANNELS> half{};
    std::array<uint8_t, MAX_CHANNELS> currentHalf{};
    // Playback requests still to be skipped after a connect.
    std::array<uint8_t, MAX_CHANNELS> startDelay{};
};
