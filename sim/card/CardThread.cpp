// The card's thread: the 20 ms block clock, in real or virtual time, and the delivery of
// events to the console.
#include "card/Card.h"

#include <algorithm>

#include <chrono>

namespace sim {

namespace {

constexpr auto kBlock = std::chrono::milliseconds(20);
// Behind by more than this (a stopped process, a debugger), the clock starts afresh
// rather than running the missed blocks in a burst.
constexpr auto kMaxLag = std::chrono::seconds(1);
// Rounds of events that the console's own commands cause at the end of an Advance.
constexpr int kSettleRounds = 64;
// How many channels ahead each step of a channel's memory is fetched (Channel::Prefetch*):
// channels at rest take a few nanoseconds each, a fetch from memory a hundred.
constexpr size_t kOwnAhead = 12;
constexpr size_t kPartsAhead = 6;
constexpr size_t kDeepAhead = 2;

} // namespace

void Card::RunBlockLocked(EventList& events) {
    events.Append(m_pending);
    // Read once per block: with nobody listening the tap costs this load and nothing more.
    const ListenTap::Selection listen = m_tap.Current();
    const size_t count = m_channels.size();
    const int watched = m_signal.Watched();
    for (size_t i = 0; i < count; ++i) {
        // Each channel's objects lie apart in memory, and a quiet block does little with
        // them (a block at rest next to nothing): fetching the next channels' far enough
        // ahead keeps the thread from waiting on memory one channel after another.
        if (i + kOwnAhead < count) {
            m_channels[i + kOwnAhead]->PrefetchOwnMemory();
        }
        if (i + kPartsAhead < count) {
            m_channels[i + kPartsAhead]->PrefetchPartsMemory();
        }
        if (i + kDeepAhead < count) {
            m_channels[i + kDeepAhead]->PrefetchDeepMemory();
        }
        const auto& channel = m_channels[i];
        const bool listened = channel->Index() == listen.channel;
        if ((listened || channel->Index() == watched) && !channel->GetPosition().IsEmpty()) {
            int16_t heard[kBlockSamples];
            vardex::SignalBlock* signal =
                channel->Index() == watched ? &m_signal.Next(m_cardMs / 20 + 1) : nullptr;
            if (channel->RunBlock(events, listened ? heard : nullptr, m_restAllowed, signal)) {
                continue; // at rest: the watched block is the silence it was made as
            }
            if (listened) {
                m_tap.Push(listen, heard);
            }
        } else if (channel->RunBlock(events, nullptr, m_restAllowed)) {
            continue; // at rest: its slot holds the silence it entered rest with
        }
        LevelSlot& slot = m_levels[static_cast<size_t>(channel->Index())];
        slot.sent.store(static_cast<float>(channel->SentBlockDbm0()), std::memory_order_relaxed);
        slot.received.store(static_cast<float>(channel->ReceivedBlockDbm0()),
                            std::memory_order_relaxed);
    }
    m_cardMs += 20;
}

void Card::Deliver(EventList& events) {
    DeviceEventCallback callback;
    void* context;
    std::vector<uint16_t> dead;
    {
        std::lock_guard lock(m_mutex);
        callback = m_callback;
        context = m_context;
        dead = m_deadPorts;
    }
    for (const CardEvent& e : events.Events()) {
        if (m_stopping.load() || callback == nullptr) {
            break;
        }
        // A dead port says nothing; the card's own events (DEV_*) still go out.
        const uint8_t type = EventType(e.word);
        if (!dead.empty() && type != DEV_VERSION && type != DEV_CHANNEL && type != DEV_AUDIO &&
            std::find(dead.begin(), dead.end(), EventChannel(e.word)) != dead.end()) {
            continue;
        }
        callback(e.word, e.Argument(), context);
    }
    events.Clear();
}

void Card::ThreadMain(bool virtualTime) {
    m_threadId = std::this_thread::get_id();
    EventList events;
    std::unique_lock lock(m_mutex);
    if (virtualTime) {
        for (;;) {
            m_wake.wait(lock, [&] { return m_stopping.load() || m_advanceAsked > m_advanceDone; });
            if (m_stopping) {
                break;
            }
            const uint64_t ticket = m_advanceAsked;
            events.Append(m_pending);
            lock.unlock();
            Deliver(events);
            lock.lock();
            while (!m_stopping && m_blocksOwed > 0) {
                --m_blocksOwed;
                RunBlockLocked(events);
                lock.unlock();
                Deliver(events);
                lock.lock();
            }
            for (int round = 0; round < kSettleRounds && !m_stopping && !m_pending.Empty();
                 ++round) {
                events.Append(m_pending);
                lock.unlock();
                Deliver(events);
                lock.lock();
            }
            m_advanceDone = ticket;
            m_advanced.notify_all();
        }
    } else {
        events.Append(m_pending);
        lock.unlock();
        Deliver(events);
        lock.lock();
        auto start = std::chrono::steady_clock::now();
        uint64_t blocks = 0;
        while (!m_stopping) {
            const auto due = start + kBlock * (blocks + 1);
            if (m_wake.wait_until(lock, due, [&] { return m_stopping.load(); })) {
                break;
            }
            const auto now = std::chrono::steady_clock::now();
            if (now < due) {
                continue;
            }
            if (now - due > kMaxLag) {
                start = now - kBlock * (blocks + 1);
            }
            RunBlockLocked(events);
            ++blocks;
            lock.unlock();
            Deliver(events);
            lock.lock();
        }
    }
    m_threadRunning = false;
    m_advanceDone = m_advanceAsked;
    m_threadId = std::thread::id();
    m_advanced.notify_all();
}

void Card::Advance(uint32_t milliseconds) {
    if (std::this_thread::get_id() == m_threadId.load()) {
        return; // from a callback it would wait for its own thread: it does nothing
    }
    std::unique_lock lock(m_mutex);
    if (!m_open || !m_virtualTime || !m_threadRunning) {
        return;
    }
    const uint64_t total = static_cast<uint64_t>(m_remainderMs) + milliseconds;
    m_blocksOwed += total / 20;
    m_remainderMs = static_cast<uint32_t>(total % 20);
    const uint64_t ticket = ++m_advanceAsked;
    const uint64_t generation = m_generation;
    m_wake.notify_all();
    m_advanced.wait(lock, [&] {
        return m_advanceDone >= ticket || !m_threadRunning || m_generation != generation;
    });
}

} // namespace sim
