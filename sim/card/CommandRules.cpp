/*
 * Holds one table of command rules and checks a call against it without acting on the command.
 * CheckCommand finds the rule by code, then tests position, channel type, request and reply in
 * that order, and the first mismatch decides the status returned.
 */
#include "card/CommandRules.h"

#include "card/Statuses.h"

#include <vardex/vardex.h>

namespace sim {

namespace {

// Columns follow CommandRule: code, FXS, FXO, request size, reply. A code without a row is refused
// as unknown.
constexpr CommandRule kRules[] = {
    {CMD_FXO_HANGUP, false, true, 0, false},
    {CMD_FXO_OFFHOOK, false, true, 0, false},
    {CMD_FXO_FLASH, false, true, 0, false},
    {CMD_SET_RING_CADENCE, true, false, 12, false},
    {CMD_STOP_RING, true, false, 0, false},
    {CMD_START_RING, true, false, static_cast<int>(CALLERID_RECORD_SIZE), false},
    {CMD_SEND_DTMF, true, true, -1, false},
    {CMD_GET_TONE, true, false, 0, true},
    {CMD_SET_TONE, true, true, 1, false},
    {CMD_GET_MIC_GAIN, true, true, 0, true},
    {CMD_SET_MIC_GAIN, true, true, 1, false},
    {CMD_GET_SPK_GAIN, true, true, 0, true},
    {CMD_SET_SPK_GAIN, true, true, 1, false},
    {CMD_GET_ECHO_CANCEL, true, true, 0, true},
    {CMD_SET_ECHO_CANCEL, true, true, 1, false},
    {CMD_GET_DTMF_DETECT, true, true, 0, true},
    {CMD_SET_DTMF_DETECT, true, true, 1, false},
};

} // namespace

const CommandRule* FindCommandRule(uint8_t code) {
    for (const CommandRule& r : kRules) {
        if (r.code == code) {
            return &r;
        }
    }
    // Null means no such code; a non-null result points into the static table and stays valid.
    return nullptr;
}

uint32_t CheckCommand(uint8_t code, const Position* position, const void* request,
                      uint32_t requestLength, const void* reply, uint32_t replyLength) {
    const CommandRule* rule = FindCommandRule(code);
    if (rule == nullptr) {
        return kCmdUnknown;
    }
    if (position == nullptr || position->IsEmpty()) {
        return kCmdNoChannel;
    }
    if ((position->IsFxs() && !rule->forFxs) || (position->IsFxo() && !rule->forFxo)) {
        return kCmdWrongType;
    }
    // For the row with -1, 0 to 256 bytes pass and 257 gives kCmdBadLength; other rows need their
    // exact size. The sign is tested first because casting -1 to unsigned would give a huge
    // length.
    const bool requestFits = rule->requestLength < 0
                                 ? requestLength <= kMaxDtmfRequest
                                 : requestLength == static_cast<uint32_t>(rule->requestLength);
    if (!requestFits || (requestLength > 0 && request == nullptr)) {
        return kCmdBadLength;
    }
    const bool replyFits =
        rule->hasReply ? (replyLength == 1 && reply != nullptr) : replyLength == 0;
    if (!replyFits) {
        return kCmdBadLength;
    }
    return kCmdOk;
}

} // namespace sim
