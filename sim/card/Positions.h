// The card's positions as the bench and PROBIX_SIM give them: "S2 S2 O3 X0", a type letter
// and an InitCode (decimal) per position.
#pragma once

#include <vardex/vardex.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct Position {
    uint8_t type = 'X'; // 'S' FXS, 'O' FXO, 'X' (or any other byte) an empty position
    uint8_t initCode = 0;

    bool IsFxs() const { return type == 'S'; }
    bool IsFxo() const { return type == 'O'; }
    bool IsEmpty() const { return !IsFxs() && !IsFxo(); }
    bool operator==(const Position&) const = default;
};

// Four FXS, three FXO and one empty position.
std::vector<Position> DefaultPositions();

// False, with *error naming the first bad position by its number and text, on anything but
// 1..240 blank-separated positions; *positions is then left as it was. The type letter is S,
// O or X. An FXS or FXO code must be 1..255 (it travels inside a zero-terminated list); an
// empty position may say 0.
bool ParsePositions(const std::string& text, std::vector<Position>* positions, std::string* error);

// The DEV_CHANNEL payload without its terminator. An empty position's code 0 goes out as
// 0xFF so that it cannot end the list early; the console shows no note for it anyway.
std::string ChannelListBytes(const std::vector<Position>& positions);

} // namespace sim
