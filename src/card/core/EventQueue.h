// Card events cross from the card's thread to the window's thread through this one queue.
// Each event is copied with its payload into an owned record; the first event of a burst asks
// the window's thread to drain (one wake-up per burst, not per event). The window's thread
// drains in slices, so that a long burst never keeps it from its event loop for long; a slice
// that leaves events behind asks for the next wake-up itself.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct EventRecord {
    uint32_t eventWord = 0;
    uintptr_t value = 0;          // the argument when it is a value
    std::vector<uint8_t> payload; // the bytes behind the argument when it is an address
    uintptr_t address = 0;        // DEV_AUDIO: the object's address, kept as it is
    bool noData = false;          // the card's payload address could not be read
};

class CRecordChunks;

class CEventQueue {
public:
    using Deadline = std::chrono::steady_clock::time_point;
    using Handler = std::function<void(const EventRecord&)>;
    // Records taken from the queue at a time: the granularity of a slice's deadline, and how
    // long the card's thread may wait for the queue's lock.
    static constexpr size_t kBatch = 64;

    // wake runs when the queue turns non-empty (on the card's thread) and after a drain that
    // left events queued (on the window's thread); it must only schedule a drain on the
    // window's thread.
    explicit CEventQueue(std::function<void()> wake);
    ~CEventQueue();
    CEventQueue(const CEventQueue&) = delete;
    CEventQueue& operator=(const CEventQueue&) = delete;

    void Push(EventRecord record);
    // Window's thread. Hands the queued records to handle, oldest first, a batch at a time,
    // until the queue is empty, at most limit records have gone, or the deadline has passed
    // (checked after each batch, so at least one batch goes). Returns whether records remain;
    // when some do, the wake has been asked for again.
    bool Drain(const Handler& handle, Deadline deadline, size_t limit = SIZE_MAX);
    // Drops everything queued so far (the card closed, the window went away).
    void Clear();
    size_t Size() const;

private:
    std::function<void()> m_wake;
    mutable std::mutex m_mutex;
    std::unique_ptr<CRecordChunks> m_queue;
    bool m_wakePending = false;
};
