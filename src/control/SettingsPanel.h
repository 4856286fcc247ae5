// The "FXS && FXO" group box: a row click reads the channel's settings back into the panel,
// and every change in the panel goes to the selected channel at once.
#pragma once

#include "control/core/GainByte.h"

#include <cstdint>
#include <string>

class CAudioPanel;
class CCardLink;
class CDialog;
class CSliderCtrl;

class CSettingsPanel {
public:
    // audio: where a row click recalls the channel's files.
    CSettingsPanel(CDialog& window, CCardLink& card, CAudioPanel& audio, CSliderCtrl& mic,
                   CSliderCtrl& spk);
    CSettingsPanel(const CSettingsPanel&) = delete;
    CSettingsPanel& operator=(const CSettingsPanel&) = delete;

    // The two gain sliders' range and starting level.
    void Init();

    void OnChannelClick();
    void ReadBackChannel(int channel);
    void OnToneSelect();
    void OnSendDtmf();
    void ApplyMicGain();
    void OnMicSliderRelease();
    void ShowMicGain();
    void ApplySpkGain();
    void OnSpkSliderRelease();
    void ShowSpkGain();
    void OnEchoCancel();
    void OnDetectDtmfMic();
    void ApplyDtmfDetect();

    CSliderCtrl& MicSlider() { return m_mic; }
    const CSliderCtrl& MicSlider() const { return m_mic; }
    CSliderCtrl& SpkSlider() { return m_spk; }
    const CSliderCtrl& SpkSlider() const { return m_spk; }
    std::string& DtmfDigits() { return m_dtmfDigits; }
    const std::string& DtmfDigits() const { return m_dtmfDigits; }

private:
    struct GainRow;
    static const GainRow kMicRow;
    static const GainRow kSpkRow;

    CSliderCtrl& SliderOf(const GainRow& row) const;
    bool IsChecked(int id) const;
    void Check(int id, bool on);
    GainByte ShownGain(const GainRow& row) const;
    void ShowGain(const GainRow& row, uint8_t byte);
    void ReadGain(const GainRow& row, uint16_t channel);
    void ApplyGain(const GainRow& row);

    CDialog& m_window;
    CCardLink& m_card;
    CAudioPanel& m_audio;
    CSliderCtrl& m_mic;
    CSliderCtrl& m_spk;
    std::string m_dtmfDigits;
};
