// Every channel command is one call of QV_DeviceIoControl made on the spot. The status is
// returned for completeness only: the console never acts on it. A request or reply marked
// none is a null pointer with length 0; replies are one byte.
#pragma once

#include "control/core/CallerIdBuild.h"
#include "control/core/RingCadence.h"
#include "control/core/ToneCode.h"

#include <cstdint>
#include <string>

uint32_t SendCommand(uint8_t code, uint16_t channel, const void* request, uint32_t requestLength,
                     uint8_t* reply, uint32_t replyLength);

// Neither request nor reply: CMD_FXO_HANGUP, CMD_FXO_OFFHOOK, CMD_FXO_FLASH, CMD_STOP_RING.
uint32_t SendBareCommand(uint8_t code, uint16_t channel);
// CMD_SET_RING_CADENCE with the 12 little-endian bytes.
uint32_t SendRingCadence(uint16_t channel, const RingCadence& cadence);
// CMD_START_RING with the 137-byte record.
uint32_t SendStartRing(uint16_t channel, const CallerIdRecord& record);
// CMD_SEND_DTMF: the bytes as typed, no terminator; an empty text goes with length 0.
uint32_t SendDtmfDigits(uint16_t channel, const std::string& digits);
// CMD_SET_TONE.
uint32_t SendTone(uint16_t channel, ToneCode tone);
// A one-byte write: CMD_SET_MIC_GAIN, CMD_SET_SPK_GAIN, CMD_SET_ECHO_CANCEL,
// CMD_SET_DTMF_DETECT.
uint32_t SendSetting(uint8_t code, uint16_t channel, uint8_t value);
// A one-byte read into reply, which keeps its value when the card writes nothing:
// CMD_GET_TONE, CMD_GET_MIC_GAIN, CMD_GET_SPK_GAIN, CMD_GET_ECHO_CANCEL, CMD_GET_DTMF_DETECT.
uint32_t ReadSetting(uint8_t code, uint16_t channel, uint8_t& reply);
