/*
 * Each helper reduces its typed arguments to a pointer and a length and passes them to
 * SendCommand, the one function here that calls the card. Nothing is queued, retried or checked on
 * the way, so the caller gets the card's status as it came.
 */
#include "control/core/ChannelCommands.h"

#include <vardex/vardex.h>

uint32_t SendCommand(uint8_t code, uint16_t channel, const void* request, uint32_t requestLength,
                     uint8_t* reply, uint32_t replyLength) {
    // The card only reads the request during the call; its interface just lacks the const.
    return QV_DeviceIoControl(code, channel, const_cast<void*>(request), requestLength, reply,
                              replyLength);
}

uint32_t SendBareCommand(uint8_t code, uint16_t channel) {
    return SendCommand(code, channel, nullptr, 0, nullptr, 0);
}

uint32_t SendRingCadence(uint16_t channel, const RingCadence& cadence) {
    // The named local keeps the 12 bytes alive until the call has returned.
    const auto bytes = cadence.Bytes();
    return SendCommand(CMD_SET_RING_CADENCE, channel, bytes.data(), bytes.size(), nullptr, 0);
}

uint32_t SendStartRing(uint16_t channel, const CallerIdRecord& record) {
    return SendCommand(CMD_START_RING, channel, record.data(), record.size(), nullptr, 0);
}

uint32_t SendDtmfDigits(uint16_t channel, const std::string& digits) {
    return SendCommand(CMD_SEND_DTMF, channel, digits.data(), static_cast<uint32_t>(digits.size()),
                       nullptr, 0);
}

uint32_t SendTone(uint16_t channel, ToneCode tone) {
    return SendSetting(CMD_SET_TONE, channel, static_cast<uint8_t>(tone));
}

uint32_t SendSetting(uint8_t code, uint16_t channel, uint8_t value) {
    // The by-value parameter itself is the one-byte request, so its address is good just for this
    // call.
    return SendCommand(code, channel, &value, 1, nullptr, 0);
}

uint32_t ReadSetting(uint8_t code, uint16_t channel, uint8_t& reply) {
    // Give reply a value before calling, since it may come back untouched.
    return SendCommand(code, channel, nullptr, 0, &reply, 1);
}
