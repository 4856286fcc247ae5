// What each command code takes: the channel types it is for, its request size and whether
// it has a one-byte reply. The card checks a call against this before it acts on it.
#pragma once

#include "card/Positions.h"

#include <cstdint>

namespace sim {

// Longest digit string one CMD_SEND_DTMF takes.
inline constexpr uint32_t kMaxDtmfRequest = 256;

struct CommandRule {
    uint8_t code;
    bool forFxs;
    bool forFxo;
    int requestLength; // exact size, or -1: 0..kMaxDtmfRequest
    bool hasReply;
};

const CommandRule* FindCommandRule(uint8_t code);

// kCmdOk when the call fits its rule and the channel's position; otherwise the status that
// says why not (unknown code, empty position, wrong type, bad length).
uint32_t CheckCommand(uint8_t code, const Position* position, const void* request,
                      uint32_t requestLength, const void* reply, uint32_t replyLength);

} // namespace sim
