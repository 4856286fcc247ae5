// Echo cancellation on the wire: 1 on, 0 off; any reply other than 0 reads as on.
#pragma once

#include <cstdint>

constexpr uint8_t EncodeEchoSwitch(bool on) {
    return on ? 1 : 0;
}
constexpr bool DecodeEchoSwitch(uint8_t reply) {
    return reply != 0;
}
