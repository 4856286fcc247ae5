// The simulated card as the sim benchmarks drive it: a card of telephones and exchange lines
// in turn, opened through the driver's own entry points, and every channel made busy.
#pragma once

#include <vardex/bench.h>
#include <vardex/vardex.h>

#include <ctime>
#include <string>

extern "C" const vardex::Bench* VardexGetBench();

namespace benchsetup {

// Opens a card of `channels` positions (telephones on even channels, lines on odd ones),
// delivering its events to onEvent; nothing else happens on it.
inline const vardex::Bench* OpenSimCard(int channels, bool virtualTime,
                                        DeviceEventCallback onEvent) {
    const vardex::Bench* bench = VardexGetBench();
    std::string positions;
    for (int i = 0; i < channels; ++i) {
        positions += i % 2 == 0 ? "S2 " : "O3 ";
    }
    std::string error;
    bench->card->Reset();
    bench->card->SetChannels(positions, &error);
    bench->card->SetVirtualTime(virtualTime);
    OpenParams params{0, 1, 160};
    QV_DeviceIoOpen(onEvent, nullptr, &params);
    return bench;
}

// Every channel busy: both Detect DTMF rows on, ring-back tone playing, each telephone off
// the hook and each line seized (the line answers with dial tone).
inline void MakeBusy(const vardex::Bench* bench, int channels) {
    uint8_t detectBoth = 0x11;
    uint8_t ringback = 3;
    for (int ch = 0; ch < channels; ++ch) {
        const auto c = static_cast<uint16_t>(ch);
        QV_DeviceIoControl(CMD_SET_DTMF_DETECT, c, &detectBoth, 1, nullptr, 0);
        QV_DeviceIoControl(CMD_SET_TONE, c, &ringback, 1, nullptr, 0);
        if (ch % 2 == 0) {
            bench->phones->PhoneOffhook(ch);
        } else {
            QV_DeviceIoControl(CMD_FXO_OFFHOOK, c, nullptr, 0, nullptr, 0);
        }
    }
}

// Each telephone dials three digits (480 ms of DTMF), as the busy benchmarks do every second.
inline void DialEveryPhone(const vardex::Bench* bench, int channels) {
    for (int ch = 0; ch < channels; ch += 2) {
        bench->phones->PhoneDial(ch, "123");
    }
}

// A clock's reading in seconds: CLOCK_PROCESS_CPUTIME_ID for the whole process's CPU time,
// CLOCK_MONOTONIC for real time.
inline double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

} // namespace benchsetup
