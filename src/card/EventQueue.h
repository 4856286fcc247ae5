// Card events cross from the card's thread to the window's thread through this one queue.
// Each event is copied with its payload into an owned record; the first event of a burst asks
// the window's thread to drain (one wake-up per burst, not per event).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

struct EventRecord {
    uint32_t eventWord = 0;
    uintptr_t value = 0;          // the argument when it is a value
    std::vector<uint8_t> payload; // the bytes behind the argument when it is an address
    uintptr_t address = 0;        // DEV_AUDIO: the object's address, kept as it is
    bool noData = false;          // the card's payload address could not be read
};

class CEventQueue {
public:
    // wake runs on the card's thread when the queue turns non-empty; it must only schedule
    // a drain on the window's thread.
    explicit CEventQueue(std::function<void()> wake);

    void Push(EventRecord record);
    // Takes everything queued so far, in arrival order.
    std::vector<EventRecord> TakeAll();
    // Drops everything queued so far (the card closed, the window went away).
    void Clear();
    size_t Size() const;

private:
    std::function<void()> m_wake;
    mutable std::mutex m_mutex;
    std::deque<EventRecord> m_queue;
    bool m_wakePending = false;
};
