// The console: the one window of the program, built on template 102. It owns the controls
// and the subsystems that drive them (card/, control/, audio/, bridge/); its handlers, which
// the message map names, hand each notification to the subsystem whose work it is.
#pragma once

#include "bridge/core/ChannelBridge.h"
#include "bridge/core/DialRule.h"
#include "card/WindowWake.h"
#include "card/core/EventQueue.h"
#include "card/core/LogFormat.h"
#include "console/Console.h"
#include "control/core/RingCadence.h"
#include "winui/Dialog.h"

class CConsoleDlg : public CConsole {
public:
    explicit CConsoleDlg(CDialog* parent = nullptr);
    ~CConsoleDlg() override;

    const CConsoleView& View() const override { return m_view; }
    CCardLink& CardLink() override { return m_card; }
    CLineActions& LineActions() override { return m_line; }
    CSettingsPanel& SettingsPanel() override { return m_settings; }
    CAudioPanel& AudioPanel() override { return m_audio; }
    CDialBridge& DialBridge() override { return m_bridge; }

    // Card open and close.
    void OnOpenDevice();
    void OnCloseDevice();
    // Line actions and ring cadence.
    void OnOffhook();
    void OnHangup();
    void OnFlash();
    void OnStartRing();
    void OnStopRing();
    void OnRingStyleChange();
    void OnRingStyle();
    // Channel settings panel.
    void OnChannelClick();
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
    // Audio panel.
    void LoadPlayFile();
    void OnBrowsePlayFile();
    void OnPlay();
    void OnPause();
    void OnStopPlay();
    void OnBrowseRecFile();
    void OnRec();
    void OnStopRec();
    void OnEchoTest();
    void OnStopTest();
    void OnMusic1();
    void OnMusic2();
    void OnPosSliderDraw();
    void OnPosSliderRelease();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void PostNcDestroy() override;
    void OnTimer(unsigned id) override;
    void OnSysCommand(unsigned id, intptr_t param) override;
    bool RouteNotify(Notify code, int id) override;

private:
    // The controls first: the subsystems hold references to them.
    CRichEditCtrl m_eventLog;
    CSliderCtrl m_posSlider;
    CSliderCtrl m_spkSlider;
    CSliderCtrl m_micSlider;
    CComboBox m_countryList;
    CListCtrl m_channelList;
    CIcon m_icon;

    CCardLink m_card;
    CLineActions m_line;
    CAudioPanel m_audio;
    CSettingsPanel m_settings;
    CDialBridge m_bridge;
    CConsoleView m_view;
};
