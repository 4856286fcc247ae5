// A channel's signal settings as the commands set and read them. Every open starts from
// these values.
#pragma once

#include "card/Gain.h"
#include "card/RingSchedule.h"

#include <cstdint>

namespace sim {

inline constexpr uint8_t kDetectMic = 0x10;
inline constexpr uint8_t kDetectSpk = 0x01;

struct ChannelSettings {
    uint8_t micGain = kGainDefault;
    uint8_t spkGain = kGainDefault;
    bool echoCancel = false;
    uint8_t dtmfDetect = kDetectMic;
    uint8_t tone = 0;
    RingCadence cadence; // the console's start-up cadence, 1000 ms ring, 4000 ms pause
};

} // namespace sim
