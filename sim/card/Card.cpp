#include "card/Card.h"

#include "audio/AudioEngine.h"
#include "card/CommandRules.h"
#include "card/Statuses.h"
#include "card/WallClock.h"
#include "dsp/Tones.h"
#include "libs/SignalLibraries.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace sim {

namespace {

constexpr uint16_t kBlockBytes = 160;

bool OnThread(const std::thread::id& id) {
    return std::this_thread::get_id() == id;
}

} // namespace

Card& Card::Get() {
    static Card card;
    return card;
}

Card::Card() {
    std::lock_guard lock(m_mutex);
    ApplyPositionsLocked(NextPositionsLocked());
}

Card::~Card() {
    {
        std::lock_guard lock(m_mutex);
        m_open = false;
        m_stopping = true;
    }
    m_wake.notify_all();
    // Destruction can happen on the card's own thread, for instance when a callback exits the
    // program. Joining itself would fail, and destroying a joinable std::thread terminates the
    // process, so it is detached.
    if (m_thread.joinable() && !OnThread(m_thread.get_id())) {
        m_thread.join();
    } else if (m_thread.joinable()) {
        m_thread.detach();
    }
}

// A layout set by the bench wins over the environment, and the environment over the default.
// Without a bench layout the variable is read again at each open.
std::vector<Position> Card::NextPositionsLocked() {
    if (m_benchPositions) {
        return *m_benchPositions;
    }
    // A malformed PROBIX_SIM is the program's to report (it refuses to start on it); the card
    // itself keeps to the default.
    const char* env = std::getenv("PROBIX_SIM");
    std::vector<Position> parsed;
    if (env != nullptr && *env != 0 && ParsePositions(env, &parsed, nullptr)) {
        return parsed;
    }
    return DefaultPositions();
}

void Card::ApplyPositionsLocked(const std::vector<Position>& positions) {
    m_positions = positions;
    const size_t n = positions.size();
    m_channels.resize(n);
    m_commands.resize(n, RingLog<vardex::SentCommand>(kCommandsKept));
    // This list only grows. Going from 8 positions to 4 keeps engines 4 to 7, so audio object
    // pointers already handed out in DEV_AUDIO stay valid.
    if (m_engines.size() < n) {
        m_engines.resize(n);
    }
    for (size_t i = 0; i < n; ++i) {
        const Position& p = positions[i];
        Channel* old = m_channels[i].get();
        const bool sameKind = old != nullptr && old->GetPosition().IsFxs() == p.IsFxs() &&
                              old->GetPosition().IsFxo() == p.IsFxo();
        if (sameKind) {
            continue; // the telephone or line keeps its state
        }
        AudioEngine* engine = nullptr;
        if (!p.IsEmpty()) {
            // A position that changes kind gets a new Channel but keeps its engine, and with it
            // the same audio object.
            if (!m_engines[i]) {
                m_engines[i] = std::make_unique<AudioEngine>(static_cast<int>(i));
            }
            engine = m_engines[i].get();
        }
        m_channels[i] = std::make_unique<Channel>(static_cast<int>(i), p, engine);
    }
    FindDeadPortsLocked();
}

// Rebuilt from scratch, because a replaced channel brings its own fault flags.
void Card::FindDeadPortsLocked() {
    m_deadPorts.clear();
    for (const auto& c : m_channels) {
        if ((c->Faults() & vardex::kFaultDead) != 0) {
            m_deadPorts.push_back(static_cast<uint16_t>(c->Index()));
        }
    }
}

// The pointer is good only while m_mutex is held, since a new layout may replace the channel.
Channel* Card::ChannelLocked(int channel) {
    if (channel < 0 || static_cast<size_t>(channel) >= m_channels.size()) {
        return nullptr;
    }
    Channel* c = m_channels[static_cast<size_t>(channel)].get();
    // Whatever is asked of it or done to it starts from the state its blocks left.
    c->Wake();
    return c;
}

const Channel* Card::ChannelLocked(int channel) const {
    // Waking alters the channel even for a query, hence the cast. It is well defined because the
    // card in Get is not a const object.
    return const_cast<Card*>(this)->ChannelLocked(channel);
}

int64_t Card::WallClockLocked() const {
    if (m_wallClock) {
        // Set to 1000 when m_cardMs was 5000, the clock reads 1002 at 7500: the 2500 ms elapsed
        // are cut to whole seconds.
        return *m_wallClock + static_cast<int64_t>((m_cardMs - m_wallClockMs) / 1000);
    }
    return LocalSecondsNow();
}

uint32_t Card::Open(DeviceEventCallback callback, void* context, OpenParams* params) {
    if (OnThread(m_threadId)) {
        return kAlreadyOpen; // from inside a callback: that thread is still ending
    }
    // Here rather than at the card thread's first tone or file, which must not wait on it.
    LoadSignalLibraries();
    std::unique_lock life(m_lifecycle);
    {
        std::lock_guard lock(m_mutex);
        if (m_openStatus != 0) {
            return std::exchange(m_openStatus, 0);
        }
        if (m_open) {
            return kAlreadyOpen;
        }
        if (callback == nullptr || params == nullptr) {
            return kOpenBadPointers;
        }
        if (params->mode != 1) {
            return kOpenBadMode;
        }
        if (params->countryIndex >= kCountryCount || params->blockSize != kBlockBytes) {
            return kOpenBadSettings;
        }
    }
    // A thread that ended through a close inside its own callback is joined here.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    std::unique_lock lock(m_mutex);
    ApplyPositionsLocked(NextPositionsLocked());
    const int country = params->countryIndex;
    for (auto& c : m_commands) {
        c.Clear();
    }
    m_pending.Clear();
    std::vector<uint8_t> version;
    for (uint8_t b : m_version) {
        if (b == 0) {
            break;
        }
        version.push_back(b);
    }
    m_pending.AddPayload(DEV_VERSION, 0, version.data(), version.size());
    const std::string list = ChannelListBytes(m_positions);
    m_pending.AddPayload(DEV_CHANNEL, 0, list.data(), list.size());
    for (auto& channel : m_channels) {
        channel->Open(country);
        if (channel->Engine() != nullptr) {
            m_pending.AddPointer(DEV_AUDIO, channel->Index(), channel->Engine()->Object());
        }
    }
    for (auto& channel : m_channels) {
        channel->ReportPresentState(m_pending);
    }
    ClearLevels();
    m_open = true;
    m_callback = callback;
    m_context = context;
    m_stopping = false;
    m_threadRunning = true;
    m_remainderMs = 0;
    m_blocksOwed = 0;
    m_advanceAsked = 0;
    m_advanceDone = 0;
    ++m_generation;
    const bool virtualTime = m_virtualTime;
    m_thread = std::thread(&Card::ThreadMain, this, virtualTime);
    if (virtualTime) {
        // Repeatable runs: the open's events are out before the open returns.
        const uint64_t ticket = ++m_advanceAsked;
        m_wake.notify_all();
        m_advanced.wait(lock, [&] { return m_advanceDone >= ticket || !m_threadRunning; });
    }
    return kOpenOk;
}

uint32_t Card::Close() {
    const bool onCardThread = OnThread(m_threadId);
    std::unique_lock<std::mutex> life;
    // The card's thread must not wait for m_lifecycle: another thread may hold it while joining
    // this very thread, and neither would move again.
    if (!onCardThread) {
        life = std::unique_lock(m_lifecycle);
    }
    {
        std::lock_guard lock(m_mutex);
        // Returns before anything is torn down, so the card stays open and the next close does the
        // work.
        if (m_closeStatus != 0) {
            return std::exchange(m_closeStatus, 0);
        }
        if (!m_open) {
            return kCloseNotOpen;
        }
        m_open = false;
        m_stopping = true;
        m_callback = nullptr;
        m_context = nullptr;
        m_pending.Clear();
        for (auto& channel : m_channels) {
            channel->Close();
        }
    }
    m_wake.notify_all();
    if (!onCardThread && m_thread.joinable()) {
        // Done without m_mutex, so the thread can finish. Once this returns, no callback is still
        // running; a close from inside a callback leaves the join to the next Open.
        m_thread.join();
    }
    ClearLevels();
    // On the card's thread the callback in progress is the last: the thread ends after it.
    return kOpenOk;
}

uint32_t Card::Control(uint8_t command, uint16_t channel, void* request, uint32_t requestLength,
                       void* reply, uint32_t replyLength) {
    std::lock_guard lock(m_mutex);
    // A channel outside the layout gives a null position, which CheckCommand receives and which
    // also keeps the command out of the log below.
    const Position* position = channel < m_positions.size() ? &m_positions[channel] : nullptr;
    uint32_t status =
        m_open ? CheckCommand(command, position, request, requestLength, reply, replyLength)
               : kCmdNotOpen;
    if (status == kCmdOk) {
        // The index is not checked here: this relies on CheckCommand giving kCmdOk only when
        // position is not null.
        status =
            m_channels[channel]->Command(command, static_cast<const uint8_t*>(request),
                                         requestLength, static_cast<uint8_t*>(reply), m_pending);
    }
    // Refused commands are logged as well, including those sent to a closed card. The request is
    // copied, up to kMaxDtmfRequest bytes, because the buffer belongs to the caller.
    if (position != nullptr) {
        vardex::SentCommand sent;
        sent.code = command;
        sent.channel = channel;
        if (request != nullptr) {
            const auto* bytes = static_cast<const uint8_t*>(request);
            sent.request.assign(bytes, bytes + std::min(requestLength, kMaxDtmfRequest));
        }
        sent.status = status;
        m_commands[channel].Push(std::move(sent));
    }
    return status;
}

bool Card::SetChannels(const std::string& positions, std::string* error) {
    std::vector<Position> parsed;
    // Parsing comes before the lock and into a local list, so a malformed layout leaves the
    // current one alone.
    if (!ParsePositions(positions, &parsed, error)) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_benchPositions = parsed;
    if (!m_open) {
        ApplyPositionsLocked(parsed);
    }
    return true;
}

void Card::SetVersion(const std::vector<uint8_t>& bytes) {
    std::lock_guard lock(m_mutex);
    m_version = bytes;
}

void Card::SetOpenStatus(uint32_t status) {
    std::lock_guard lock(m_mutex);
    m_openStatus = status;
}

void Card::SetCloseStatus(uint32_t status) {
    std::lock_guard lock(m_mutex);
    m_closeStatus = status;
}

bool Card::IsOpen() const {
    std::lock_guard lock(m_mutex);
    return m_open;
}

int Card::ChannelCount() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_positions.size());
}

vardex::PortKind Card::GetPortKind(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    if (c == nullptr) {
        return vardex::PortKind::None;
    }
    const Position& p = c->GetPosition();
    return p.IsFxs()   ? vardex::PortKind::Fxs
           : p.IsFxo() ? vardex::PortKind::Fxo
                       : vardex::PortKind::None;
}

void Card::SetVirtualTime(bool on) {
    std::lock_guard lock(m_mutex);
    if (!m_open) {
        m_virtualTime = on;
    }
}

void Card::SetRestAllowed(bool on) {
    std::lock_guard lock(m_mutex);
    m_restAllowed = on;
    // Channels are woken for either setting, so none goes on resting from before the change.
    for (auto& channel : m_channels) {
        channel->Wake();
    }
}

int Card::RestingChannels() const {
    std::lock_guard lock(m_mutex);
    // Goes through m_channels directly: ChannelLocked would wake each channel and the count would
    // be spoiled.
    return static_cast<int>(std::count_if(m_channels.begin(), m_channels.end(),
                                          [](const auto& c) { return c->Resting(); }));
}

bool Card::IsVirtualTime() const {
    std::lock_guard lock(m_mutex);
    return m_virtualTime;
}

void Card::SetWallClock(int64_t localSeconds) {
    std::lock_guard lock(m_mutex);
    m_wallClock = localSeconds;
    // Remembers the card time at which the clock was set; WallClockLocked adds what has passed
    // since.
    m_wallClockMs = m_cardMs;
}

bool Card::InjectEvent(uint32_t eventWord, uintptr_t value) {
    std::lock_guard lock(m_mutex);
    if (!m_open) {
        return false;
    }
    CardEvent& e = m_pending.Events().emplace_back();
    e.word = eventWord;
    e.value = value;
    return true;
}

bool Card::InjectEventPayload(uint32_t eventWord, const std::vector<uint8_t>& payload) {
    std::lock_guard lock(m_mutex);
    if (!m_open) {
        return false;
    }
    // The card's contract gives each payload type its size: a caller-ID record is read whole
    // whatever the bench was given, so a short one is padded with zeros.
    std::vector<uint8_t> bytes = payload;
    if (EventType(eventWord) == FXO_CALLERID && bytes.size() < CALLERID_RECORD_SIZE) {
        bytes.resize(CALLERID_RECORD_SIZE, 0);
    }
    m_pending.AddPayload(eventWord, bytes.data(), bytes.size());
    return true;
}

void Card::Reset() {
    m_tap.ListenTo(-1);
    SetCloseStatus(0); // a pending close status must not keep the card open
    Close();
    if (OnThread(m_threadId)) {
        return; // inside a callback the channels are still in use
    }
    std::lock_guard lock(m_mutex);
    if (m_open) {
        return; // opened again by another thread meanwhile
    }
    m_benchPositions.reset();
    m_signal.Watch(-1);
    m_version = {0x01, 0x02};
    m_openStatus = 0;
    m_closeStatus = 0;
    m_virtualTime = false;
    m_restAllowed = true;
    m_wallClock.reset();
    RestoreTones();
    m_channels.clear();
    m_commands.clear();
    ApplyPositionsLocked(NextPositionsLocked());
}

void Card::ClearLevels() {
    for (LevelSlot& slot : m_levels) {
        // Relaxed order is enough, as each level is a separate reading that guards no other data.
        slot.sent.store(LevelMeter::kSilenceDbm0, std::memory_order_relaxed);
        slot.received.store(LevelMeter::kSilenceDbm0, std::memory_order_relaxed);
    }
}

std::vector<vardex::PortView> Card::GetPortViews(int first, int count) const {
    // Sized before the lock is taken. Numbers outside the layout, negative ones included, keep
    // their default view.
    std::vector<vardex::PortView> views(static_cast<size_t>(std::max(count, 0)));
    std::lock_guard lock(m_mutex);
    for (int i = 0; i < count; ++i) {
        if (const Channel* c = ChannelLocked(first + i)) {
            views[static_cast<size_t>(i)] = c->View();
        }
    }
    return views;
}

vardex::PortLevels Card::GetPortLevels(int channel) const {
    // Checked against the fixed slots rather than the layout, which would need m_mutex. The two
    // loads are independent, so the pair may come from different blocks.
    if (channel < 0 || static_cast<size_t>(channel) >= m_levels.size()) {
        return {};
    }
    const LevelSlot& slot = m_levels[static_cast<size_t>(channel)];
    return {slot.sent.load(std::memory_order_relaxed),
            slot.received.load(std::memory_order_relaxed)};
}

std::vector<vardex::SentCommand> Card::Commands(int channel) const {
    std::lock_guard lock(m_mutex);
    if (channel < 0 || static_cast<size_t>(channel) >= m_commands.size()) {
        return {};
    }
    return m_commands[static_cast<size_t>(channel)].OldestFirst();
}

std::vector<std::string> Card::AudioCalls(int channel) const {
    std::lock_guard lock(m_mutex);
    // The bound is m_engines, which may be longer than the layout, so the calls of a channel since
    // removed can still be read. A position that never had an engine gives an empty list.
    if (channel < 0 || static_cast<size_t>(channel) >= m_engines.size() ||
        !m_engines[static_cast<size_t>(channel)]) {
        return {};
    }
    return m_engines[static_cast<size_t>(channel)]->Calls();
}

} // namespace sim
