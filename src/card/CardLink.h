// The console's link to the card: open and close, the card's events from its thread to the
// window's (queue, drain, log, table), the table's selection and the channels' audio objects.
#pragma once

#include "card/CardListener.h"
#include "card/WindowWake.h"
#include "card/core/EventQueue.h"
#include "card/core/LogFormat.h"
#include "winui/Dialog.h"

#include <vardex/vardex.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

class CCardLink {
public:
    // The controls it writes; all belong to window, which outlives the link.
    CCardLink(CDialog& window, CRichEditCtrl& log, CListCtrl& table, CComboBox& countries);
    CCardLink(const CCardLink&) = delete;
    CCardLink& operator=(const CCardLink&) = delete;

    // Set once, before the card is opened.
    void SetListener(CCardListener* listener) { m_listener = listener; }

    void OnOpenDevice();
    void OnCloseDevice();
    // The window goes: the card is closed whatever it says, and what it queued is dropped.
    void Shutdown();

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

    void LogEvent(uint32_t eventWord, uintptr_t argument, bool noData = false);
    void HandleEvent(uint32_t eventWord, uintptr_t argument);

    // The selected row, when its type passes typeFilter ("" any but NULL); -1 with the
    // reason on the status line otherwise.
    int GetSelectedChannel(const std::string& typeFilter);
    CVardexAudio* AudioSlot(int channel) const;
    int BlockSize() const { return m_blockSize; }
    // What the bridge uses until the next open, which always asks for 160 bytes.
    void SetBlockSize(int16_t bytes) { m_blockSize = bytes; }

    CListCtrl& Table() { return m_table; }
    const CListCtrl& Table() const { return m_table; }
    CComboBox& Countries() { return m_countries; }
    const CComboBox& Countries() const { return m_countries; }
    CRichEditCtrl& Log() { return m_log; }
    const CRichEditCtrl& Log() const { return m_log; }

private:
    void ScheduleDrain(); // one wake-up per burst, and one after each slice that left events
    void HandleRecord(const EventRecord& record);
    void AppendLogFile(const std::string& line);

    CDialog& m_window;
    CRichEditCtrl& m_log;
    CListCtrl& m_table;
    CComboBox& m_countries;
    CCardListener* m_listener = nullptr;
    int16_t m_blockSize = 160;
    std::array<std::atomic<CVardexAudio*>, MAX_CHANNELS> m_audio{};
    // Before the queue, so that it outlives every push that may signal it; it goes with the
    // link, and a wake-up still pending then goes with it.
    CWindowWake m_wake;
    CEventQueue m_events;
    std::chrono::nanoseconds m_drainSlice = kDrainSlice;
    std::chrono::nanoseconds m_burstDraw = kBurstDraw;
    std::chrono::steady_clock::time_point m_lastBurstDraw =
        std::chrono::steady_clock::time_point::min();
    CLogStamp m_logStamp;
    std::string m_logLine;
};
