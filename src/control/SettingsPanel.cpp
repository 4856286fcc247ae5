// The "FXS && FXO" group box: a row click reads the channel's settings back into the panel,
// and every change in the panel goes to the selected channel at once.
#include "control/SettingsPanel.h"

#include "app/WinApp.h"
#include "app/core/ResourceIds.h"
#include "audio/AudioArgs.h"
#include "audio/AudioPanel.h"
#include "card/CardLink.h"
#include "card/core/TableColumns.h"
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

std::optional<ToneCode> CheckedTone(const CDialog& window) {
    for (const ToneRadio& radio : kToneRadios) {
        if (window.IsDlgButtonChecked(radio.id) == BST_CHECKED) {
            return radio.code;
        }
    }
    return std::nullopt;
}

void ShowTone(CDialog& window, std::optional<ToneCode> tone) {
    for (const ToneRadio& radio : kToneRadios) {
        window.CheckDlgButton(radio.id, tone == radio.code ? BST_CHECKED : BST_UNCHECKED);
    }
}

} // namespace

// One audio row of the panel: its Mute box, its slider and the commands of its gain.
struct CSettingsPanel::GainRow {
    int muteId;
    bool mic; // the microphone row, else the speaker row
    uint8_t setCode;
    uint8_t getCode;
    void (CSettingsPanel::*show)();
};

const CSettingsPanel::GainRow CSettingsPanel::kMicRow{
    IDC_MIC_MUTE, true, CMD_SET_MIC_GAIN, CMD_GET_MIC_GAIN, &CSettingsPanel::ShowMicGain};
const CSettingsPanel::GainRow CSettingsPanel::kSpkRow{
    IDC_SPK_MUTE, false, CMD_SET_SPK_GAIN, CMD_GET_SPK_GAIN, &CSettingsPanel::ShowSpkGain};

namespace {

std::string ProfileString(const char* key) {
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetProfileString("Default", key, "") : std::string();
}

} // namespace

CSettingsPanel::CSettingsPanel(CDialog& window, CCardLink& card, CAudioPanel& audio,
                               CSliderCtrl& mic, CSliderCtrl& spk)
    : m_window(window), m_card(card), m_audio(audio), m_mic(mic), m_spk(spk),
      m_dtmfDigits(ProfileString("DTMFStr")) {}

void CSettingsPanel::Init() {
    m_mic.SetRange(0, 100, true);
    m_mic.SetPos(50);
    m_spk.SetRange(0, 100, true);
    m_spk.SetPos(50);
}

CSliderCtrl& CSettingsPanel::SliderOf(const GainRow& row) const {
    return row.mic ? m_mic : m_spk;
}

bool CSettingsPanel::IsChecked(int id) const {
    return m_window.IsDlgButtonChecked(id) == BST_CHECKED;
}

void CSettingsPanel::Check(int id, bool on) {
    m_window.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
}

GainByte CSettingsPanel::ShownGain(const GainRow& row) const {
    return GainByte{IsChecked(row.muteId), SliderOf(row).GetPos()};
}

// The slider clamps a level above its range, so a reply of 101 to 127 shows as 100.
void CSettingsPanel::ShowGain(const GainRow& row, uint8_t byte) {
    const GainByte gain = GainByte::Decode(byte);
    Check(row.muteId, gain.muted);
    SliderOf(row).SetPos(gain.level);
    (this->*row.show)();
}

// Preset from what the row shows, so that a read the card leaves unwritten changes nothing.
void CSettingsPanel::ReadGain(const GainRow& row, uint16_t channel) {
    uint8_t reply = ShownGain(row).Encode();
    ReadSetting(row.getCode, channel, reply);
    ShowGain(row, reply);
}

void CSettingsPanel::ApplyGain(const GainRow& row) {
    const int selected = m_card.GetSelectedChannel("");
    if (selected < 0) {
        return;
    }
    const auto channel = static_cast<uint16_t>(selected);
    uint8_t byte = ShownGain(row).Encode();
    SendSetting(row.setCode, channel, byte);
    // The same byte is the reply buffer: a card that writes nothing leaves the value just sent.
    ReadSetting(row.getCode, channel, byte);
    ShowGain(row, byte);
}

void CSettingsPanel::OnChannelClick() {
    const int channel = m_card.GetSelectedChannel("");
    if (channel < 0) {
        return;
    }
    ReadBackChannel(channel);
}

void CSettingsPanel::ReadBackChannel(int channel) {
    const auto index = static_cast<uint16_t>(channel);
    ReadGain(kMicRow, index);
    ReadGain(kSpkRow, index);

    uint8_t echo = EncodeEchoSwitch(IsChecked(IDC_ECHO_CANCEL));
    ReadSetting(CMD_GET_ECHO_CANCEL, index, echo);
    Check(IDC_ECHO_CANCEL, DecodeEchoSwitch(echo));

    uint8_t detect =
        DtmfDetectFlags{IsChecked(IDC_DETECT_DTMF_MIC), IsChecked(IDC_DETECT_DTMF_SPK)}.Encode();
    ReadSetting(CMD_GET_DTMF_DETECT, index, detect);
    const DtmfDetectFlags flags = DtmfDetectFlags::Decode(detect);
    Check(IDC_DETECT_DTMF_MIC, flags.mic);
    Check(IDC_DETECT_DTMF_SPK, flags.speaker);

    if (m_card.Table().GetItemText(channel, COL_TYPE) == "FXO") {
        ShowTone(m_window, std::nullopt);
    } else {
        const std::optional<ToneCode> shown = CheckedTone(m_window);
        uint8_t tone = shown ? static_cast<uint8_t>(*shown) : kNoToneShown;
        ReadSetting(CMD_GET_TONE, index, tone);
        ShowTone(m_window, DecodeToneCode(tone));
    }

    CWinApp* app = AfxGetApp();
    m_audio.PlayPath() = app->GetProfileString("Default", ChannelKey("PlayFile", channel), "");
    m_audio.RecPath() = app->GetProfileString("Default", ChannelKey("RecFile", channel), "");
    m_window.UpdateData(false);

    // A channel whose audio object has not arrived has nothing to load into.
    CVardexAudio* audio = m_card.AudioSlot(channel);
    if (audio != nullptr && audio->GetLength() == 0) {
        m_audio.LoadPlayFile();
    }
}

void CSettingsPanel::OnToneSelect() {
    const int channel = m_card.GetSelectedChannel("");
    if (channel < 0) {
        return;
    }
    SendTone(static_cast<uint16_t>(channel), CheckedTone(m_window).value_or(ToneCode::NoTone));
}

void CSettingsPanel::OnSendDtmf() {
    if (!m_window.UpdateData(true)) {
        return;
    }
    // Remembered on every click, whether or not a channel turns out to be selected.
    AfxGetApp()->WriteProfileString("Default", "DTMFStr", m_dtmfDigits);
    const int channel = m_card.GetSelectedChannel("");
    if (channel < 0) {
        return;
    }
    SendDtmfDigits(static_cast<uint16_t>(channel), m_dtmfDigits);
}

void CSettingsPanel::ApplyMicGain() {
    ApplyGain(kMicRow);
}

void CSettingsPanel::OnMicSliderRelease() {
    ApplyMicGain();
}

void CSettingsPanel::ShowMicGain() {
    m_window.SetDlgItemText(IDC_MIC_GAIN_LABEL, std::to_string(m_mic.GetPos()));
}

void CSettingsPanel::ApplySpkGain() {
    ApplyGain(kSpkRow);
}

void CSettingsPanel::OnSpkSliderRelease() {
    ApplySpkGain();
}

void CSettingsPanel::ShowSpkGain() {
    m_window.SetDlgItemText(IDC_SPK_GAIN_LABEL, std::to_string(m_spk.GetPos()));
}

void CSettingsPanel::OnEchoCancel() {
    const int channel = m_card.GetSelectedChannel("");
    if (channel < 0) {
        return;
    }
    SendSetting(CMD_SET_ECHO_CANCEL, static_cast<uint16_t>(channel),
                EncodeEchoSwitch(IsChecked(IDC_ECHO_CANCEL)));
}

void CSettingsPanel::OnDetectDtmfMic() {
    ApplyDtmfDetect();
}

void CSettingsPanel::ApplyDtmfDetect() {
    const int channel = m_card.GetSelectedChannel("");
    if (channel < 0) {
        return;
    }
    // Built from nothing: bits the card may keep besides these two are always sent as 0.
    const DtmfDetectFlags flags{IsChecked(IDC_DETECT_DTMF_MIC), IsChecked(IDC_DETECT_DTMF_SPK)};
    SendSetting(CMD_SET_DTMF_DETECT, static_cast<uint16_t>(channel), flags.Encode());
}
