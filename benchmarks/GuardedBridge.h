// The bridge as it was before its relay stopped taking a lock: one spin guard over the state
// and the blocks, taken by both threads. Kept as the benchmarks' baseline only.
#pragma once

#include "bridge/core/ChannelBridge.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

// Links channels in pairs and passes the audio captured on one to the playback of the other,
// through two alternating blocks per channel. Connect gives a pair its blocks, StoreCapturedBlock
// fills the half not written last, TakePlayback copies out the peer's newest half, and Disconnect
// frees the blocks of both ends. The spin guard is held for the state changes and the audio
// copies, while malloc and free run outside it.
class CSpinGuard {
public:
    void lock() noexcept {
        int spins = 0;
        while (m_held.exchange(true, std::memory_order_acquire)) {
            // Waiting on a plain load avoids writing the shared flag on every turn; the exchange
            // is tried again only once the flag reads false.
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

class CGuardedBridge {
public:
    static constexpr int MAX_BLOCK_BYTES = 2048;
    ~CGuardedBridge() {
        // Disconnect clears both ends of a pair, so the call for its second channel finds nothing
        // connected and no block is freed twice.
        for (int channel = 0; channel < MAX_CHANNELS; ++channel) {
            Disconnect(channel);
        }
    }

    ConnectResult Connect(int caller, int target, int blockSize) {
        {
            std::lock_guard lock(m_guard);
            if (m_state.connected[caller] != 0 || m_state.connected[target] != 0) {
                return ConnectResult::Refused;
            }
        }
        const auto bytes = static_cast<size_t>(blockSize);
        std::array<uint8_t*, 4> blocks{};
        for (uint8_t*& block : blocks) {
            block = static_cast<uint8_t*>(std::malloc(bytes));
            // Playback hands out this fill when the start delay ends before the peer has stored a
            // block.
            std::memset(block, 0xFF, bytes);
        }
        std::lock_guard lock(m_guard);
        // Counts the TakePlayback calls that return 0 first: 6400 / 160 = 40, so the 41st hands
        // over a block.
        const auto delay = static_cast<uint8_t>(6400 / blockSize);
        m_state.startDelay[caller] = delay;
        m_state.startDelay[target] = delay;
        m_state.half[caller] = {blocks[0], blocks[2]};
        m_state.half[target] = {blocks[1], blocks[3]};
        m_state.currentHalf[caller] = 0;
        m_state.currentHalf[target] = 0;
        m_state.peer[caller] = static_cast<int16_t>(target);
        m_state.peer[target] = static_cast<int16_t>(caller);
        m_blockBytes[caller] = static_cast<uint16_t>(blockSize);
        m_blockBytes[target] = static_cast<uint16_t>(blockSize);
        m_state.connected[caller] = 1;
        m_state.connected[target] = 1;
        return ConnectResult::Connected;
    }

    bool Disconnect(int channel) {
        std::array<uint8_t*, 4> blocks{};
        {
            std::lock_guard lock(m_guard);
            if (m_state.connected[channel] == 0) {
                return false;
            }
            const int p = m_state.peer[channel];
            // The pointers are taken and cleared under the guard, which every copy also holds, so
            // no copy can still be using a block when it is freed below.
            blocks = {m_state.half[p][0], m_state.half[channel][0], m_state.half[p][1],
                      m_state.half[channel][1]};
            m_state.half[p] = {nullptr, nullptr};
            m_state.half[channel] = {nullptr, nullptr};
            m_state.connected[p] = 0;
            m_state.connected[channel] = 0;
        }
        for (uint8_t* block : blocks) {
            std::free(block);
        }
        return true;
    }

    void StoreCapturedBlock(int channel, const uint8_t* block) {
        if (channel < 0 || channel >= MAX_CHANNELS || block == nullptr) {
            return;
        }
        std::lock_guard lock(m_guard);
        if (m_state.connected[channel] == 0) {
            return;
        }
        uint8_t& current = m_state.currentHalf[channel];
        // Flips before writing: from 0 after Connect, the first block goes to half 1 and the
        // second to half 0.
        current = current == 1 ? 0 : 1;
        Copy(m_state.half[channel][current], block, m_blockBytes[channel]);
    }

    size_t TakePlayback(int channel, uint8_t* out) {
        if (channel < 0 || channel >= MAX_CHANNELS) {
            return 0;
        }
        std::lock_guard lock(m_guard);
        if (m_state.connected[channel] == 0) {
            return 0;
        }
        if (m_state.startDelay[channel] > 0) {
            --m_state.startDelay[channel];
            return 0;
        }
        const int p = m_state.peer[channel];
        const size_t bytes = m_blockBytes[channel];
        // Nothing marks a block as taken: without a new capture from the peer, the same one is
        // copied again.
        Copy(out, m_state.half[p][m_state.currentHalf[p]], bytes);
        return bytes;
    }

private:
    static void Copy(uint8_t* to, const uint8_t* from, size_t bytes) {
        // A constant length lets the compiler expand this copy inline.
        if (bytes == 160) {
            std::memcpy(to, from, 160);
        } else {
            std::memcpy(to, from, bytes);
        }
    }

    CSpinGuard m_guard;
    BridgeState m_state;
    std::array<uint16_t, MAX_CHANNELS> m_blockBytes{};
};
