#include "bridge/core/ChannelBridge.h"

#include <cstring>
#include <mutex>

namespace {

// 6400 bytes is 800 ms of the card's 8-bit audio: the delay is that many blocks' requests.
constexpr int START_DELAY_BYTES = 6400;
constexpr uint8_t SILENCE = 0xFF; // 8-bit G.711 mu-law
constexpr size_t CARD_BLOCK_BYTES = 160;

// The card's own block size gets a copy of known length, which the compiler does inline: it
// is most of the relay's time.
inline void CopyBlock(uint8_t* to, const uint8_t* from, size_t bytes) {
    if (bytes == CARD_BLOCK_BYTES) {
        std::memcpy(to, from, CARD_BLOCK_BYTES);
    } else {
        std::memcpy(to, from, bytes);
    }
}

} // namespace

CChannelBridge::CChannelBridge(IBlockHeap& heap) : m_heap(heap) {}

CChannelBridge::~CChannelBridge() {
    DisconnectAll();
}

ConnectResult CChannelBridge::Connect(int caller, int target, int blockSize) {
    if (!IsChannel(caller) || !IsChannel(target) || caller == target || blockSize < 1 ||
        blockSize > MAX_BLOCK_BYTES) {
        return ConnectResult::Refused;
    }
    {
        std::lock_guard lock(m_guard);
        if (m_state.connected[caller] != 0 || m_state.connected[target] != 0) {
            return ConnectResult::Refused;
        }
    }

    // Half 0 of the caller, half 0 of the target, half 1 of the caller, half 1 of the target.
    const auto bytes = static_cast<size_t>(blockSize);
    std::array<uint8_t*, 4> blocks{};
    for (size_t i = 0; i < blocks.size(); ++i) {
        blocks[i] = m_heap.Allocate(bytes);
        if (blocks[i] == nullptr) {
            for (size_t j = 0; j < i; ++j) {
                m_heap.Release(blocks[j]);
            }
            return ConnectResult::NoMemory;
        }
    }
    for (uint8_t* block : blocks) {
        std::memset(block, SILENCE, bytes);
    }

    {
        std::lock_guard lock(m_guard);
        // Only the window's thread connects, so this holds; it costs nothing to be sure.
        if (m_state.connected[caller] == 0 && m_state.connected[target] == 0) {
            const auto delay = static_cast<uint8_t>(START_DELAY_BYTES / blockSize);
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
    }
    for (uint8_t* block : blocks) {
        m_heap.Release(block);
    }
    return ConnectResult::Refused;
}

int CChannelBridge::Peer(int channel) const {
    if (!IsChannel(channel)) {
        return -1;
    }
    std::lock_guard lock(m_guard);
    return m_state.connected[channel] != 0 ? m_state.peer[channel] : -1;
}

void CChannelBridge::Detach(int channel, std::array<uint8_t*, 4>& blocks) {
    const int p = m_state.peer[channel];
    // Released in this order: half 0 of the peer, half 0 of the channel, then the halves 1.
    blocks = {m_state.half[p][0], m_state.half[channel][0], m_state.half[p][1],
              m_state.half[channel][1]};
    m_state.half[p] = {nullptr, nullptr};
    m_state.half[channel] = {nullptr, nullptr};
    m_state.connected[p] = 0;
    m_state.connected[channel] = 0;
}

bool CChannelBridge::Disconnect(int channel) {
    if (!IsChannel(channel)) {
        return false;
    }
    std::array<uint8_t*, 4> blocks{};
    {
        std::lock_guard lock(m_guard);
        if (m_state.connected[channel] == 0) {
            return false;
        }
        Detach(channel, blocks);
    }
    // No relay call can reach them any more: they were detached under the guard.
    for (uint8_t* block : blocks) {
        m_heap.Release(block);
    }
    return true;
}

void CChannelBridge::DisconnectAll() {
    // At most one bridge per two channels, four blocks each.
    std::array<uint8_t*, 2 * MAX_CHANNELS> blocks{};
    size_t count = 0;
    {
        std::lock_guard lock(m_guard);
        for (int channel = 0; channel < MAX_CHANNELS; ++channel) {
            if (m_state.connected[channel] != 0) {
                std::array<uint8_t*, 4> four{};
                Detach(channel, four);
                for (uint8_t* block : four) {
                    blocks[count++] = block;
                }
            }
        }
    }
    for (size_t i = 0; i < count; ++i) {
        m_heap.Release(blocks[i]);
    }
}

BridgeState CChannelBridge::Snapshot() const {
    std::lock_guard lock(m_guard);
    return m_state;
}

void CChannelBridge::StoreCapturedBlock(int channel, const uint8_t* block) {
    if (!IsChannel(channel) || block == nullptr) {
        return;
    }
    std::lock_guard lock(m_guard);
    if (m_state.connected[channel] == 0) {
        return;
    }
    uint8_t& current = m_state.currentHalf[channel];
    current = current == 1 ? 0 : 1;
    CopyBlock(m_state.half[channel][current], block, m_blockBytes[channel]);
}

size_t CChannelBridge::TakePlayback(int channel, uint8_t* out) {
    if (!IsChannel(channel)) {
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
    CopyBlock(out, m_state.half[p][m_state.currentHalf[p]], bytes);
    return bytes;
}
