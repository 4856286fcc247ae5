// A console on the recording card with five rows: indexes 0, 1 and 2 FXS, 3 FXO, 4 NULL,
// each port with its audio object, and the caller ID texts of the edits in their members.
#pragma once

#include "CardWindowFixture.h"
#include "control/core/CallerIdRecord.h"

#include <string>
#include <vector>

inline constexpr int kFxoChannel = 3;
inline constexpr int kNullChannel = 4;
inline constexpr int IDC_DETECT_DTMF_MIC = 1024;

class BridgeWindow : public CardWindow {
protected:
    void SetUp() override {
        CardWindow::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        OpenWithChannels("S\x02S\x02S\x02O\x03X\x05");
        // After the open, which takes the edits' texts into the members.
        m_dlg->m_callerId = "5551234";
        m_dlg->m_callerName = "Bench";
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
    std::vector<uint8_t> RingRecord() const {
        const ::CallerIdRecord r = BuildCallerIdRecord("5551234", "Bench", CClock::Now());
        return std::vector<uint8_t>(r.begin(), r.end());
    }
    bool MicBoxChecked() const { return m_dlg->IsDlgButtonChecked(IDC_DETECT_DTMF_MIC) != 0; }
};
