// The settings panel on the recording card: what the panel shows as one value, and the card's
// replies to a row click's five reads.
#pragma once

#include "ControlWindow.h"

#include "app/core/ResourceIds.h"

#include <vardex/vardex.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace control_test {

inline constexpr std::array<int, 5> kToneRadioIds = {IDC_NO_TONE, IDC_DIAL_TONE, IDC_BUSY_TONE,
                                                     IDC_RINGBACK_TONE, IDC_CONGESTION_TONE};

// Everything a read-back writes, bar the edits.
struct PanelView {
    bool micMute = false;
    int micPos = 0;
    std::string micLabel;
    bool spkMute = false;
    int spkPos = 0;
    std::string spkLabel;
    bool echo = false;
    bool detectMic = false;
    bool detectSpk = false;
    std::array<bool, 5> tones{}; // in kToneRadioIds order
    bool operator==(const PanelView&) const = default;
};

inline void PrintTo(const PanelView& v, std::ostream* os) {
    *os << "mic " << (v.micMute ? "muted " : "") << v.micPos << " \"" << v.micLabel << "\", spk "
        << (v.spkMute ? "muted " : "") << v.spkPos << " \"" << v.spkLabel << "\", echo " << v.echo
        << ", detect " << v.detectMic << v.detectSpk << ", tones ";
    for (bool t : v.tones) {
        *os << t;
    }
}

// One reply byte for each read of a row click; none: the card writes nothing.
struct ReadReplies {
    std::optional<uint8_t> mic;
    std::optional<uint8_t> spk;
    std::optional<uint8_t> echo;
    std::optional<uint8_t> detect;
    std::optional<uint8_t> tone;
};

class SettingsPanelFixture : public ControlWindow {
protected:
    bool Checked(int id) const { return m_console->IsDlgButtonChecked(id) == BST_CHECKED; }
    void SetChecked(int id, bool on) { m_console->CheckDlgButton(id, on ? BST_CHECKED : 0); }

    PanelView Panel() const {
        PanelView v;
        v.micMute = Checked(IDC_MIC_MUTE);
        v.micPos = m_console->SettingsPanel().MicSlider().GetPos();
        v.micLabel = m_console->GetDlgItemText(IDC_MIC_GAIN_LABEL);
        v.spkMute = Checked(IDC_SPK_MUTE);
        v.spkPos = m_console->SettingsPanel().SpkSlider().GetPos();
        v.spkLabel = m_console->GetDlgItemText(IDC_SPK_GAIN_LABEL);
        v.echo = Checked(IDC_ECHO_CANCEL);
        v.detectMic = Checked(IDC_DETECT_DTMF_MIC);
        v.detectSpk = Checked(IDC_DETECT_DTMF_SPK);
        for (size_t i = 0; i < kToneRadioIds.size(); ++i) {
            v.tones[i] = Checked(kToneRadioIds[i]);
        }
        return v;
    }

    // A panel unlike the card's start-up values in every part, set as a technician's clicks
    // would leave it (no command sent: nothing is selected yet).
    void ShowUnusualPanel() {
        SetChecked(IDC_MIC_MUTE, true);
        m_console->SettingsPanel().MicSlider().SetPos(71);
        SetChecked(IDC_SPK_MUTE, true);
        m_console->SettingsPanel().SpkSlider().SetPos(23);
        SetChecked(IDC_ECHO_CANCEL, true);
        SetChecked(IDC_DETECT_DTMF_MIC, false);
        SetChecked(IDC_DETECT_DTMF_SPK, true);
        for (int id : kToneRadioIds) {
            SetChecked(id, id == IDC_RINGBACK_TONE);
        }
    }

    static void SetReplies(uint16_t channel, const ReadReplies& r) {
        auto& card = Card();
        const std::pair<uint8_t, const std::optional<uint8_t>&> reads[] = {
            {CMD_GET_MIC_GAIN, r.mic},
            {CMD_GET_SPK_GAIN, r.spk},
            {CMD_GET_ECHO_CANCEL, r.echo},
            {CMD_GET_DTMF_DETECT, r.detect},
            {CMD_GET_TONE, r.tone}};
        for (const auto& [code, byte] : reads) {
            if (byte) {
                card.SetReply(code, channel, *byte);
            }
        }
    }

    void ClickRow(int row) {
        std::string error;
        ASSERT_TRUE(Driver().ClickRow(IDC_CHANNEL_TABLE, row, &error)) << error;
    }
    void Slide(int id, int pos) {
        std::string error;
        ASSERT_TRUE(Driver().Slide(id, pos, &error)) << error;
    }
};

} // namespace control_test
