// The console: the one window of the program, built on template 102. Its handlers are
// defined next to the logic they drive (card/, control/, audio/, bridge/); this header is the
// one place that declares them.
#pragma once

#include "bridge/core/ChannelBridge.h"
#include "bridge/core/DialRule.h"
#include "card/WindowWake.h"
#include "card/core/EventQueue.h"
#include "card/core/LogFormat.h"
#include "control/core/RingCadence.h"
#include "winui/Dialog.h"

#include <vardex/vardex.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class CConsoleDlg : public CDialog {
public:
    explicit CConsoleDlg(CDialog* parent = nullptr);
    ~CConsoleDlg() override;

    // The card's callback: the only entry of the card's events.
    static void DeviceEventProc(uint32_t eventWord, uintptr_t argument, void* context);
    // Runs LogEvent then HandleEvent for every event queued so far, in arrival order (window
    // thread): what a script or test that waits for delivery calls before it checks.
    void DrainEvents();
    // What a wake-up runs: the same for the oldest events for one slice of time (at least one
    // batch of them), then back to the event loop; the rest have asked for the next wake-up.
    // Returns whether events remain.
    bool DrainSlice();
    static constexpr std::chrono::milliseconds kDrainSlice{5};
    void SetDrainSlice(std::chrono::nanoseconds slice) { m_drainSlice = slice; }
    // How often the table is drawn while a burst is drained.
    static constexpr std::chrono::milliseconds kBurstDraw{100};
    void SetBurstDraw(std::chrono::nanoseconds every) { m_burstDraw = every; }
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
    void ApplyDialRule(int channel, const CDialCode& code);
    void ConnectChannels(int caller, int target);
    void DisconnectChannels(int channel);
    void StoreCapturedBlock(int channel, const uint8_t* block);
    void FeedPlayback(int channel);

private:
    void ScheduleDrain(); // one wake-up per burst, and one after each slice that left events
    void HandleRecord(const EventRecord& record);
    void AppendLogFile(const std::string& line);

    // Before the queue, so that it outlives every push that may signal it; it goes with the
    // window, and a wake-up still pending then goes with it.
    CWindowWake m_wake;
    CEventQueue m_events;
    std::chrono::nanoseconds m_drainSlice = kDrainSlice;
    std::chrono::nanoseconds m_burstDraw = kBurstDraw;
    std::chrono::steady_clock::time_point m_lastBurstDraw =
        std::chrono::steady_clock::time_point::min();
    // The dial code of each row's Receive DTMF cell, as far as the cell has been read, and
    // the stamp of the cell it was read from: a new channel list moves the cells to other rows.
    struct DialCell {
        CDialCode code;
        uint64_t stamp = 0;
    };
    std::array<DialCell, MAX_CHANNELS> m_dialCodes{};
    CLogStamp m_logStamp;
    std::string m_logLine;
};

// The console's resources: the icon and the two built-in clips, by type and id.
HINSTANCE AfxGetResourceHandle();
