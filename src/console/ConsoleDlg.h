// The console: the one window of the program, built on template 102. Its handlers are
// defined next to the logic they drive (card/, control/, audio/, bridge/); this header is the
// one place that declares them.
#pragma once

#include "bridge/core/ChannelBridge.h"
#include "card/EventQueue.h"
#include "card/WindowWake.h"
#include "control/RingCadence.h"
#include "winui/Dialog.h"

#include <vardex/vardex.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class CConsoleDlg : public CDialog {
public:
    explicit CConsoleDlg(CDialog* parent = nullptr);
    ~CConsoleDlg() override;

    // The card's callback: the only entry of the card's events.
    static void DeviceEventProc(uint32_t eventWord, uintptr_t argument, void* context);
    // Runs LogEvent then HandleEvent for every queued event, in arrival order (window thread).
    void DrainEvents();
    size_t PendingEvents() const { return m_events.Size(); }

    int GetSelectedChannel(const std::string& typeFilter);
    void LogEvent(uint32_t eventWord, uintptr_t argument, bool noData = false);
    void HandleEvent(uint32_t eventWord, uintptr_t argument);

    const RingCadence& Cadence() const { return m_cadence; }
    CVardexAudio* AudioSlot(int channel) const;

    // Members, in declaration order.
    int16_t m_blockSize;
    RingCadence m_cadence;
    CChannelBridge m_bridge;
    std::array<std::atomic<CVardexAudio*>, MAX_CHANNELS> m_audio{};
    CRichEditCtrl m_eventLog;
    CSliderCtrl m_posSlider;
    CSliderCtrl m_spkSlider;
    CSliderCtrl m_micSlider;
    CComboBox m_countryList;
    CListCtrl m_channelList;
    std::string m_playPath;
    std::string m_recPath;
    std::string m_callerId;
    std::string m_dtmfDigits;
    std::string m_callerName;
    CIcon m_icon;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void PostNcDestroy() override;
    void OnTimer(unsigned id) override;
    void OnSysCommand(unsigned id, intptr_t param) override;
    bool RouteNotify(Notify code, int id) override;

public:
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
    // Dial-to-connect bridge: the dial rule, connect and teardown on the window's thread,
    // the relay on the card's.
    void ApplyDialRule(int channel, const std::string& text);
    void ConnectChannels(int caller, int target);
    void DisconnectChannels(int channel);
    void StoreCapturedBlock(int channel, const uint8_t* block);
    void FeedPlayback(int channel);

private:
    void ScheduleDrain(); // card's thread: one wake-up per burst
    void AppendLogFile(const std::string& line);

    // Before the queue, so that it outlives every push that may signal it; it goes with the
    // window, and a wake-up still pending then goes with it.
    CWindowWake m_wake;
    CEventQueue m_events;
};

// The console's resources: the icon and the two built-in clips, by type and id.
HINSTANCE AfxGetResourceHandle();
