// The simulated card: configuration, open and close, the card's thread with its 20 ms
// block clock (real or virtual), commands, and the bench's actions: it is every role of the
// bench (vardex/bench.h). One per process.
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

class Card final : public vardex::ICardSetup,
                   public vardex::ITelephones,
                   public vardex::ILines,
                   public vardex::IPortSettings,
                   public vardex::IInspection,
                   public vardex::IListenIn {
public:
    static Card& Get();
    ~Card();

    uint32_t Open(DeviceEventCallback callback, void* context, OpenParams* params);
    uint32_t Control(uint8_t command, uint16_t channel, void* request, uint32_t requestLength,
                     void* reply, uint32_t replyLength);
    uint32_t Close();

    // The bench's roles (vardex/bench.h; channels are 0-based).
    bool SetChannels(const std::string& positions, std::string* error) override;
    void SetVersion(const std::vector<uint8_t>& bytes) override;
    void SetOpenStatus(uint32_t status) override;
    void SetCloseStatus(uint32_t status) override;
    bool IsOpen() const override;
    int ChannelCount() const override;
    vardex::PortKind GetPortKind(int channel) const override;
    void SetVirtualTime(bool on) override;
    bool IsVirtualTime() const override;
    void Advance(uint32_t milliseconds) override;
    void SetWallClock(int64_t localSeconds) override;
    bool InjectEvent(uint32_t eventWord, uintptr_t value) override;
    bool InjectEventPayload(uint32_t eventWord, const std::vector<uint8_t>& payload) override;
    // Closes the card and forgets every setting, state and record of the bench.
    void Reset() override;
    // Whether quiet channels may run their blocks at rest (Channel::Resting); on by default.
    // Off, every block runs in full: what the tests compare the resting blocks with.
    void SetRestAllowed(bool on);
    // How many channels are at rest now (counted without waking them).
    int RestingChannels() const;

    bool PhoneOffhook(int channel) override;
    bool PhoneHangup(int channel) override;
    bool PhoneFlash(int channel) override;
    bool PhoneDial(int channel, const std::string& digits) override;
    bool PhoneSay(int channel, const std::string& wavPath) override;
    vardex::PhoneState GetPhoneState(int channel) const override;
    std::string PhoneCallerNumber(int channel) const override;
    std::string PhoneCallerName(int channel) const override;
    std::string PhoneCallerTime(int channel) const override;
    std::string PhoneHeardDigits(int channel) const override;
    std::string PhoneHeardTone(int channel) const override;
    std::vector<uint8_t> PhoneLastBlocks(int channel) const override;
    double PhoneHeardLevel(int channel) const override;

    bool LineRing(int channel, const std::string& number, const std::string& name) override;
    bool LineStop(int channel) override;
    bool LineUnready(int channel) override;
    bool LineReady(int channel) override;
    vardex::LineState GetLineState(int channel) const override;
    std::string LineHeardDigits(int channel) const override;
    double LineHeardLevel(int channel) const override;
    bool PhoneEcho(int channel, double lossDb, uint32_t delayMs) override;
    bool LineEcho(int channel, double lossDb, uint32_t delayMs) override;
    bool SetImpairments(int channel, const vardex::LineImpairments& line) override;
    vardex::LineImpairments GetImpairments(int channel) const override;
    bool SetFaults(int channel, uint32_t faults) override;
    uint32_t GetFaults(int channel) const override;
    bool GetCountryTone(const std::string& country, int toneCode,
                        vardex::ToneSpec* tone) const override;
    bool SetCountryTone(const std::string& country, int toneCode,
                        const vardex::ToneSpec& tone) override;

    std::vector<vardex::SentCommand> Commands(int channel) const override;
    std::vector<std::string> AudioCalls(int channel) const override;
    double CaptureLevel(int channel) const override;
    // Reads the file alone: no state of the card is taken.
    bool FileDigits(const std::string& path, std::string* digits,
                    std::string* error) const override;
    // Listening in (ListenTap.h): no lock, the card's own or the tap's, is taken to read.
    bool ListenTo(int channel) override;
    int Listened() const override { return m_tap.Listened(); }
    size_t ReadListened(int16_t* out, size_t max) override { return m_tap.Read(out, max); }
    std::vector<vardex::PortView> GetPortViews(int first, int count) const override;
    // The signal pane's port (vardex::IInspection::WatchSignal), kept under the card's lock.
    bool WatchSignal(int channel) override;
    int WatchedSignal() const override;
    void ReadSignal(uint64_t after, vardex::SignalReading* out) const override;
    // Lock-free: the levels the card's thread published with the last block.
    vardex::PortLevels GetPortLevels(int channel) const override;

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
