// The "FXS && FXO" group box: a row click reads the channel's settings back into the panel,
// and every change in the panel goes to the selected channel at once.
#include "app/WinApp.h"
#include "app/core/ResourceIds.h"
#include "audio/AudioPanel.h"
#include "card/CardControls.h"
#include "console/ConsoleDlg.h"
#include "control/core/ChannelCommands.h"
#include "control/core/DtmfDetectFlags.h"
#include "control/core/EchoSwitch.h"
#include "control/core/GainByte.h"
#include "control/core/ToneCode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace {

struct ToneRadio {
    int id;
    ToneCode code;
};

// In the order a click decides by: the first checked radio of this list wins.
constexpr std::array<ToneRadio, 5> kToneRadios = {{
    {IDC_DIAL_TONE, ToneCode::DialTone},
    {IDC_BUSY_TONE, ToneCode::BusyTone},
    {IDC_RINGBACK_TONE, ToneCode::RingBackTone},
    {IDC_CONGESTION_TONE, ToneCode::CongestionTone},
    {IDC_NO_TONE, ToneCode::NoTone},
}};

// A reply byte no tone has: the panel clears every radio for it.
constexpr uint8_t kNoToneShown = 0xFF;

// One audio row of the panel: its Mute box, its slider and the commands of its gain.
struct GainRow {
    int muteId;
    CSliderCtrl CConsoleDlg::*slider;
    uint8_t setCode;
    uint8_t getCode;
    void (CConsoleDlg::*show)();
};

constexpr GainRow kMicRow{IDC_MIC_MUTE, &CConsoleDlg::m_micSlider, CMD_SET_MIC_GAIN,
                          CMD_GET_MIC_GAIN, &CConsoleDlg::ShowMicGain};
constexpr GainRow kSpkRow{IDC_SPK_MUTE, &CConsoleDlg::m_spkSlider, CMD_SET_SPK_GAIN,
                          CMD_GET_SPK_GAIN, &CConsoleDlg::ShowSpkGain};

bool IsChecked(const CConsoleDlg& console, int id) {
    return console.IsDlgButtonChecked(id) == BST_CHECKED;
}

void Check(CConsoleDlg& console, int id, bool on) {
    console.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
}

GainByte ShownGain(const CConsoleDlg& console, const GainRow& row) {
    return GainByte{IsChecked(console, row.muteId), (console.*row.slider).GetPos()};
}

// The slider clamps a level above its range, so a reply of 101 to 127 shows as 100.
void ShowGain(CConsoleDlg& console, const GainRow& row, uint8_t byte) {
    const GainByte gain = GainByte::Decode(byte);
    Check(console, row.muteId, gain.muted);
    (console.*row.slider).SetPos(gain.level);
    (console.*row.show)();
}

// Preset from what the row shows, so that a read the card leaves unwritten changes nothing.
void ReadGain(CConsoleDlg& console, const GainRow& row, uint16_t channel) {
    uint8_t reply = ShownGain(console, row).Encode();
    ReadSetting(row.getCode, channel, reply);
    ShowGain(console, row, reply);
}

void ApplyGain(CConsoleDlg& console, const GainRow& row) {
    const int selected = console.GetSelectedChannel("");
    if (selected < 0) {
        return;
    }
    const auto channel = static_cast<uint16_t>(selected);
    uint8_t byte = ShownGain(console, row).Encode();
    SendSetting(row.setCode, channel, byte);
    // The same byte is the reply buffer: a card that writes nothing leaves the value just sent.
    ReadSetting(row.getCode, channel, byte);
    ShowGain(console, row, byte);
}

std::optional<ToneCode> CheckedTone(const CConsoleDlg& console) {
    for (const ToneRadio& radio : kToneRadios) {
        if (IsChecked(console, radio.id)) {
            return radio.code;
        }
    }
    return std::nullopt;
}

void ShowTone(CConsoleDlg& console, std::optional<ToneCode> tone) {
    for (const ToneRadio& radio : kToneRadios) {
        Check(console, radio.id, tone == radio.code);
    }
}

} // namespace

void CConsoleDlg::OnChannelClick() {
    const int channel = GetSelectedChannel("");
    if (channel < 0) {
        return;
    }
    ReadBackChannel(channel);
}

void CConsoleDlg::ReadBackChannel(int channel) {
    const auto index = static_cast<uint16_t>(channel);
    ReadGain(*this, kMicRow, index);
    ReadGain(*this, kSpkRow, index);

    uint8_t echo = EncodeEchoSwitch(IsChecked(*this, IDC_ECHO_CANCEL));
    ReadSetting(CMD_GET_ECHO_CANCEL, index, echo);
    Check(*this, IDC_ECHO_CANCEL, DecodeEchoSwitch(echo));

    uint8_t detect = DtmfDetectFlags{IsChecked(*this, IDC_DETECT_DTMF_MIC),
                                     IsChecked(*this, IDC_DETECT_DTMF_SPK)}
                         .Encode();
    ReadSetting(CMD_GET_DTMF_DETECT, index, detect);
    const DtmfDetectFlags flags = DtmfDetectFlags::Decode(detect);
    Check(*this, IDC_DETECT_DTMF_MIC, flags.mic);
    Check(*this, IDC_DETECT_DTMF_SPK, flags.speaker);

    if (m_channelList.GetItemText(channel, COL_TYPE) == "FXO") {
        ShowTone(*this, std::nullopt);
    } else {
        const std::optional<ToneCode> shown = CheckedTone(*this);
        uint8_t tone = shown ? static_cast<uint8_t>(*shown) : kNoToneShown;
        ReadSetting(CMD_GET_TONE, index, tone);
        ShowTone(*this, DecodeToneCode(tone));
    }

    CWinApp* app = AfxGetApp();
    m_playPath = app->GetProfileString("Default", ChannelKey("PlayFile", channel), "");
    m_recPath = app->GetProfileString("Default", ChannelKey("RecFile", channel), "");
    UpdateData(false);

    // A channel whose audio object has not arrived has nothing to load into.
    CVardexAudio* audio = AudioSlot(channel);
    if (audio != nullptr && audio->GetLength() == 0) {
        LoadPlayFile();
    }
}

void CConsoleDlg::OnToneSelect() {
    const int channel = GetSelectedChannel("");
    if (channel < 0) {
        return;
    }
    SendTone(static_cast<uint16_t>(channel), CheckedTone(*this).value_or(ToneCode::NoTone));
}

void CConsoleDlg::OnSendDtmf() {
    if (!UpdateData(true)) {
        return;
    }
    // Remembered on every click, whether or not a channel turns out to be selected.
    AfxGetApp()->WriteProfileString("Default", "DTMFStr", m_dtmfDigits);
    const int channel = GetSelectedChannel("");
    if (channel < 0) {
        return;
    }
    SendDtmfDigits(static_cast<uint16_t>(channel), m_dtmfDigits);
}

void CConsoleDlg::ApplyMicGain() {
    ApplyGain(*this, kMicRow);
}

void CConsoleDlg::OnMicSliderRelease() {
    ApplyMicGain();
}

void CConsoleDlg::ShowMicGain() {
    SetDlgItemText(IDC_MIC_GAIN_LABEL, std::to_string(m_micSlider.GetPos()));
}

void CConsoleDlg::ApplySpkGain() {
    ApplyGain(*this, kSpkRow);
}

void CConsoleDlg::OnSpkSliderRelease() {
    ApplySpkGain();
}

void CConsoleDlg::ShowSpkGain() {
    SetDlgItemText(IDC_SPK_GAIN_LABEL, std::to_string(m_spkSlider.GetPos()));
}

void CConsoleDlg::OnEchoCancel() {
    const int channel = GetSelectedChannel("");
    if (channel < 0) {
        return;
    }
    SendSetting(CMD_SET_ECHO_CANCEL, static_cast<uint16_t>(channel),
                EncodeEchoSwitch(IsChecked(*this, IDC_ECHO_CANCEL)));
}

void CConsoleDlg::OnDetectDtmfMic() {
    ApplyDtmfDetect();
}

void CConsoleDlg::ApplyDtmfDetect() {
    const int channel = GetSelectedChannel("");
    if (channel < 0) {
        return;
    }
    // Built from nothing: bits the card may keep besides these two are always sent as 0.
    const DtmfDetectFlags flags{IsChecked(*this, IDC_DETECT_DTMF_MIC),
                                IsChecked(*this, IDC_DETECT_DTMF_SPK)};
    SendSetting(CMD_SET_DTMF_DETECT, static_cast<uint16_t>(channel), flags.Encode());
}
