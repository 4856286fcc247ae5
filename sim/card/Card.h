// The simulated card: configuration, open and close, the card's thread with its 20 ms
// block clock (real or virtual), commands, and the bench's actions. One per process.
//
// One mutex guards every state below. The card's thread takes it to run a block and drops
// it before calling the console, so a callback may send commands (or close the card).
#pragma once

#include "card/CardEvent.h"
#include "card/Channel.h"
#include "card/ListenTap.h"
#include "card/Positions.h"
#include "card/SignalRing.h"
#include "records/RingLog.h"

#include <vardex/bench.h>
#include <vardex/vardex.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sim {

class AudioEngine;

// Commands kept per channel for inspection; the oldest go first.
inline constexpr size_t kCommandsKept = 4096;

class Card {
public:
    static Card& Get();
    ~Card();

    uint32_t Open(DeviceEventCallback callback, void* context, OpenParams* params);
    uint32_t Control(uint8_t command, uint16_t channel, void* request, uint32_t requestLength,
                     void* reply, uint32_t replyLength);
    uint32_t Close();

    // The bench (vardex::IBench forwards here; channels are 0-based).
    bool SetChannels(const std::string& positions, std::string* error);
    void SetVersion(const std::vector<uint8_t>& bytes);
    void SetOpenStatus(uint32_t status);
    void SetCloseStatus(uint32_t status);
    bool IsOpen() const;
    int ChannelCount() const;
    vardex::PortKind GetPortKind(int channel) const;
    void SetVirtualTime(bool on);
    bool IsVirtualTime() const;
    void Advance(uint32_t milliseconds);
    void SetWallClock(int64_t localSeconds);
    bool InjectEvent(uint32_t eventWord, uintptr_t value);
    bool InjectEventPayload(uint32_t eventWord, const std::vector<uint8_t>& payload);
    // Closes the card and forgets every setting, state and record of the bench.
    void Reset();
    // Whether quiet channels may run their blocks at rest (Channel::Resting); on by default.
    // Off, every block runs in full: what the tests compare the resting blocks with.
    void SetRestAllowed(bool on);
    // How many channels are at rest now (counted without waking them).
    int RestingChannels() const;

    bool PhoneOffhook(int channel);
    bool PhoneHangup(int channel);
    bool PhoneFlash(int channel);
    bool PhoneDial(int channel, const std::string& digits);
    bool PhoneSay(int channel, const std::string& wavPath);
    vardex::PhoneState GetPhoneState(int channel) const;
    std::string PhoneCallerNumber(int channel) const;
    std::string PhoneCallerName(int channel) const;
    std::string PhoneCallerTime(int channel) const;
    std::string PhoneHeardDigits(int channel) const;
    std::string PhoneHeardTone(int channel) const;
    std::vector<uint8_t> PhoneLastBlocks(int channel) const;
    double PhoneHeardLevel(int channel) const;

    bool LineRing(int channel, const std::string& number, const std::string& name);
    bool LineStop(int channel);
    bool LineUnready(int channel);
    bool LineReady(int channel);
    vardex::LineState GetLineState(int channel) const;
    std::string LineHeardDigits(int channel) const;
    double LineHeardLevel(int channel) const;
    bool PhoneEcho(int channel, double lossDb, uint32_t delayMs);
    bool LineEcho(int channel, double lossDb, uint32_t delayMs);
    bool SetImpairments(int channel, const vardex::LineImpairments& line);
    vardex::LineImpairments GetImpairments(int channel) const;
    bool SetFaults(int channel, uint32_t faults);
    uint32_t GetFaults(int channel) const;
    bool GetCountryTone(const std::string& country, int toneCode, vardex::ToneSpec* tone) const;
    bool SetCountryTone(const std::string& country, int toneCode, const vardex::ToneSpec& tone);

    std::vector<vardex::SentCommand> Commands(int channel) const;
    std::vector<std::string> AudioCalls(int channel) const;
    double CaptureLevel(int channel) const;
    // Listening in (ListenTap.h): no lock, the card's own or the tap's, is taken to read.
    bool ListenTo(int channel);
    int Listened() const { return m_tap.Listened(); }
    size_t ReadListened(int16_t* out, size_t max) { return m_tap.Read(out, max); }
    std::vector<vardex::PortView> GetPortViews(int first, int count) const;
    // The signal pane's port (vardex::IBench::WatchSignal), kept under the card's lock.
    bool WatchSignal(int channel);
    int WatchedSignal() const;
    void ReadSignal(uint64_t after, vardex::SignalReading* out) const;
    // Lock-free: the levels the card's thread published with the last block.
    vardex::PortLevels GetPortLevels(int channel) const;

private:
    Card();

    // Positions the next open uses: the bench's, else PROBIX_SIM's, else the default.
    std::vector<Position> NextPositionsLocked();
    void ApplyPositionsLocked(const std::vector<Position>& positions);
    void FindDeadPortsLocked();
    Channel* ChannelLocked(int channel);
    const Channel* ChannelLocked(int channel) const;
    // Runs an action on a channel of the given kind; its events go out with the next block.
    template <typename Fn> bool Act(int channel, bool fxs, Fn fn);
    int64_t WallClockLocked() const;

    // Every position's levels go to silence (the card is not running blocks).
    void ClearLevels();

    void ThreadMain(bool virtualTime);
    void RunBlockLocked(EventList& events);
    // Calls the console for each event, with no lock held; stops at a close.
    void Deliver(EventList& events);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;     // the card's thread waits here
    std::condition_variable m_advanced; // Advance waits here
    std::mutex m_lifecycle;             // serialises open and close from outside the card

    // Configuration
    std::optional<std::vector<Position>> m_benchPositions;
    std::vector<uint8_t> m_version{0x01, 0x02};
    uint32_t m_openStatus = 0;
    uint32_t m_closeStatus = 0;
    bool m_virtualTime = false;
    std::optional<int64_t> m_wallClock; // set by the bench, at m_wallClockMs of card time
    uint64_t m_wallClockMs = 0;

    // The card
    std::vector<Position> m_positions;
    std::vector<std::unique_ptr<Channel>> m_channels;
    std::vector<std::unique_ptr<AudioEngine>> m_engines; // by channel index, never freed
    std::vector<RingLog<vardex::SentCommand>> m_commands;
    bool m_open = false;
    bool m_restAllowed = true;
    DeviceEventCallback m_callback = nullptr;
    void* m_context = nullptr;
    EventList m_pending; // events of actions and commands, delivered before the next block
    uint64_t m_cardMs = 0;
    std::vector<uint16_t> m_deadPorts; // their events are dropped on the way out
    ListenTap m_tap;
    SignalRing m_signal;

    // The thread
    std::thread m_thread;
    std::atomic<std::thread::id> m_threadId{}; // set by the card's thread while it runs
    std::atomic<bool> m_stopping{false};
    bool m_threadRunning = false;
    uint32_t m_remainderMs = 0;
    uint64_t m_blocksOwed = 0;
    uint64_t m_advanceAsked = 0;
    uint64_t m_advanceDone = 0;
    uint64_t m_generation = 0; // one per open, so a waiting Advance sees a close

    // Published by the card's thread each block, read by a window without the lock. A slot per
    // possible position, never freed, so a reader never meets a channel that went with an open.
    struct LevelSlot {
        std::atomic<float> sent{-100.0F};
        std::atomic<float> received{-100.0F};
    };
    std::array<LevelSlot, MAX_CHANNELS> m_levels;
};

} // namespace sim
