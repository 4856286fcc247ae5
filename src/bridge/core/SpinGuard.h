// The bridge's guard. Every section it covers is a few stores or one block copy, and the
// card's thread takes it twice per channel and block. Unlike a std::mutex it never puts the
// card's thread to sleep in the kernel behind the window's, and it is a little cheaper
// (bench/bridge_relay_bench).
#pragma once

#include <atomic>
#include <thread>

class CSpinGuard {
public:
    void lock() noexcept {
        int spins = 0;
        while (m_held.exchange(true, std::memory_order_acquire)) {
            while (m_held.load(std::memory_order_relaxed)) {
                // The holder may have been preempted: give it the core rather than burn it.
                if (++spins > 64) {
                    std::this_thread::yield();
                }
            }
        }
    }
    void unlock() noexcept { m_held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_held{false};
};
