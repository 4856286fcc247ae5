// What the bench keeps for inspection (a channel's commands, an audio object's calls): the
// newest entries up to a cap, oldest first. Past the cap each entry takes the oldest one's
// slot, so that keeping one costs the same however many came before; a slot's own memory (a
// request's bytes, a call's name) is reused. Not synchronised: its owner's lock guards it.
// A fixed ring is a few lines; Boost's circular_buffer would bring Boost in for them.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace sim {

template <class T> class RingLog {
public:
    explicit RingLog(size_t cap) : m_cap(cap) {}

    template <class U> void Push(U&& entry) {
        if (m_slots.size() < m_cap) {
            m_slots.emplace_back(std::forward<U>(entry));
            return;
        }
        if (m_cap == 0) {
            return;
        }
        m_slots[m_oldest] = std::forward<U>(entry);
        m_oldest = (m_oldest + 1) % m_cap;
    }

    size_t Size() const { return m_slots.size(); }
    bool Empty() const { return m_slots.empty(); }
    const T& Newest() const { return m_slots[(m_oldest + m_slots.size() - 1) % m_slots.size()]; }
    void Clear() {
        m_slots.clear();
        m_oldest = 0;
    }

    std::vector<T> OldestFirst() const {
        std::vector<T> out;
        out.reserve(m_slots.size());
        out.insert(out.end(), m_slots.begin() + static_cast<std::ptrdiff_t>(m_oldest),
                   m_slots.end());
        out.insert(out.end(), m_slots.begin(),
                   m_slots.begin() + static_cast<std::ptrdiff_t>(m_oldest));
        return out;
    }

private:
    size_t m_cap;
    std::vector<T> m_slots; // grows to the cap, then wraps at m_oldest
    size_t m_oldest = 0;
};

} // namespace sim
