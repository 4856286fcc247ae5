// The dial-to-connect bridge's per-channel state.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int MAX_CHANNELS = 240;

struct BridgeState {
    std::array<uint8_t, MAX_CHANNELS> connected{};
    std::array<int16_t, MAX_CHANNELS> peer{};
    std::array<std::array<uint8_t*, 2>, MAX_CHANNELS> half{};
    std::array<uint8_t, MAX_CHANNELS> currentHalf{};
    std::array<uint8_t, MAX_CHANNELS> startDelay{};

    // Clears the flags alone: peers, block pointers, current halves and delays keep their values,
    // and no block is freed.
    void ClearConnected() { connected.fill(0); }
};
