#include "card/EventQueue.h"

CEventQueue::CEventQueue(std::function<void()> wake) : m_wake(std::move(wake)) {}

void CEventQueue::Push(EventRecord record) {
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(record));
        if (!m_wakePending) {
            m_wakePending = true;
            wake = true;
        }
    }
    if (wake && m_wake) {
        m_wake();
    }
}

std::vector<EventRecord> CEventQueue::TakeAll() {
    std::lock_guard lock(m_mutex);
    std::vector<EventRecord> out(std::make_move_iterator(m_queue.begin()),
                                 std::make_move_iterator(m_queue.end()));
    m_queue.clear();
    m_wakePending = false;
    return out;
}

void CEventQueue::Clear() {
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_wakePending = false;
}

size_t CEventQueue::Size() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}
