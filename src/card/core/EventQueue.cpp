#include "card/core/EventQueue.h"

#include "card/core/RecordChunks.h"

#include <algorithm>

CEventQueue::CEventQueue(std::function<void()> wake)
    : m_wake(std::move(wake)), m_queue(std::make_unique<CRecordChunks>()) {}

CEventQueue::~CEventQueue() = default;

void CEventQueue::Push(EventRecord record) {
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_queue->Push(std::move(record));
        if (!m_wakePending) {
            m_wakePending = true;
            wake = true;
        }
    }
    if (wake && m_wake) {
        m_wake();
    }
}

bool CEventQueue::Drain(const Handler& handle, Deadline deadline, size_t limit) {
    std::vector<EventRecord> batch; // handled outside the lock
    batch.reserve(std::min(kBatch, limit));
    size_t left = limit;
    bool remain = false;
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            // With a limit of 100 and 150 queued, the batches are 64 and 36, and 50 records
            // remain.
            const size_t take = std::min({kBatch, left, m_queue->Size()});
            for (size_t i = 0; i < take; ++i) {
                batch.push_back(m_queue->Pop());
            }
            left -= take;
            remain = !m_queue->Empty();
            if (!remain) {
                // Decided under the lock: the card's next event wakes the window again.
                m_wakePending = false;
            }
            if (take == 0) {
                break;
            }
        }
        for (const EventRecord& record : batch) {
            handle(record);
        }
        batch.clear();
        if (left == 0 || std::chrono::steady_clock::now() >= deadline) {
            std::lock_guard lock(m_mutex);
            // Push may have added records while the batch was handled, so the earlier answer is
            // out of date.
            remain = !m_queue->Empty();
            m_wakePending = remain;
            break;
        }
    }
    if (remain && m_wake) {
        m_wake();
    }
    return remain;
}

void CEventQueue::Clear() {
    std::lock_guard lock(m_mutex);
    m_queue->Clear();
    // Lets the next Push wake again; a wake already under way just drains an empty queue.
    m_wakePending = false;
}

size_t CEventQueue::Size() const {
    std::lock_guard lock(m_mutex);
    return m_queue->Size();
}
