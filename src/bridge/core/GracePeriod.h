// How the window's thread knows that the card's thread no longer sees what it has unpublished,
// without the card's thread ever waiting: the card's thread marks each relay call it is in,
// and a teardown, once it has taken the bridge away, waits for the call in progress, if any,
// to end (a call that starts later finds nothing). One card thread calls in; any number of
// window-side calls may wait, one at a time.
//
// The card's side is two plain stores. The full barrier it needs between its mark and its
// first look at the bridge is sent to it by the waiting thread (membarrier), where the kernel
// has that; elsewhere the card's thread fences for itself, an exchange per call.
#pragma once

#include <atomic>
#include <cstdint>

enum class CardBarrier {
    Sent, // the waiting thread has the kernel fence the card's thread (membarrier)
    Own,  // the card's thread fences at each call
};

class CGracePeriod {
public:
    // Sent where the kernel offers it, else Own.
    static CardBarrier Best();
    explicit CGracePeriod(CardBarrier barrier = Best());

    // Card's thread, around each look at the bridge.
    void Enter() noexcept {
        const uint64_t inside = m_passes.load(std::memory_order_relaxed) + 1;
        if (m_sent) {
            m_passes.store(inside, std::memory_order_relaxed);
            std::atomic_signal_fence(std::memory_order_seq_cst);
        } else {
            m_passes.exchange(inside, std::memory_order_seq_cst);
        }
    }
    void Leave() noexcept {
        m_passes.store(m_passes.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }

    // Window's thread, after its seq_cst stores that unpublish: returns once no relay call
    // that began before them is still running.
    void Wait() const;

private:
    // Odd while the card's thread is inside a call; it moves on by two with every call.
    alignas(64) mutable std::atomic<uint64_t> m_passes{0};
    bool m_sent;
};
