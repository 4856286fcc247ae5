// A console on the recording card with five rows: indexes 0, 1 and 2 FXS, 3 FXO, 4 NULL,
// each port with its audio object, and caller ID texts in their members; the virtual clock
// at 14:07 on 18 December.
#pragma once

#include "ConsoleFixture.h"
#include "app/core/ResourceIds.h"

#include <string>
#include <vector>

inline constexpr int kFxoChannel = 3;
inline constexpr int kNullChannel = 4;

class BridgeWindow : public ConsoleFixture {
protected:
    BridgeWindow() : ConsoleFixture(LocalTime{2026, 12, 18, 14, 7, 3, 0}) {}

    void SetUp() override {
        ConsoleFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        OpenWithChannels("S\x02S\x02S\x02O\x03X\x05");
        // After the open, which takes the edits' texts into the members.
        m_console->LineActions().CallerId() = "5551234";
        m_console->LineActions().CallerName() = "Bench";
        for (uint16_t ch = 0; ch < kNullChannel; ++ch) {
            Event(DEV_AUDIO, ch, reinterpret_cast<uintptr_t>(Card().Audio(ch)));
        }
        Card().ClearCalls();
    }

    void Dial(uint16_t channel, const std::string& digits) {
        for (char d : digits) {
            Event(RCVDTMF, channel, static_cast<uint8_t>(d));
        }
    }
    void PcmIn(uint16_t channel, uint8_t value) {
        std::vector<uint8_t> block(160, value);
        Card().Deliver(MakeEventWord(PCM_IN, channel), reinterpret_cast<uintptr_t>(block.data()));
    }
    void PcmOut(uint16_t channel) { Card().Deliver(MakeEventWord(PCM_OUT, channel), 0); }

    // The blocks handed to the channel's audio object, oldest first.
    static std::vector<std::vector<uint8_t>> Played(uint16_t channel) {
        std::vector<std::vector<uint8_t>> out;
        for (const fake::AudioCall& call : Card().AudioCalls(channel)) {
            if (call.member == "PutPcmData") {
                out.push_back(call.data);
            }
        }
        return out;
    }
    static std::vector<uint8_t> Codes(uint16_t channel) {
        std::vector<uint8_t> codes;
        for (const fake::DeviceCall& call : Card().Commands(channel)) {
            codes.push_back(call.code);
        }
        return codes;
    }
    // The ring's record: the members and the clock's month, day, hour and minute.
    static std::vector<uint8_t> RingRecord() {
        return CallerIdRecordBuilder().Number("5551234").Name("Bench").Time("12181407").Build();
    }
    bool MicBoxChecked() const { return m_console->IsDlgButtonChecked(IDC_DETECT_DTMF_MIC) != 0; }
};
