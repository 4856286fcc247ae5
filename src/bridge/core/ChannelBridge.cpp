#include "bridge/core/ChannelBridge.h"

#include <cstring>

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

CChannelBridge::CChannelBridge(IBlockHeap& heap, CardBarrier barrier)
    : m_heap(heap), m_grace(barrier) {}

CChannelBridge::~CChannelBridge() {
    DisconnectAll();
}

ConnectResult CChannelBridge::Connect(int caller, int target, int blockSize) {
    if (!IsChannel(caller) || !IsChannel(target) || caller == target || blockSize < 1 ||
        blockSize > MAX_BLOCK_BYTES) {
        return ConnectResult::Refused;
    }
    End& a = m_ends[caller];
    End& b = m_ends[target];
    // Only the window's thread links and unlinks, so what it reads here stays so.
    if (a.linked.load(std::memory_order_relaxed) != nullptr ||
        b.linked.load(std::memory_order_relaxed) != nullptr) {
        return ConnectResult::Refused;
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

    const auto delay = static_cast<uint8_t>(START_DELAY_BYTES / blockSize);
    a.half = {blocks[0], blocks[2]};
    b.half = {blocks[1], blocks[3]};
    for (End* end : {&a, &b}) {
        end->bytes = static_cast<uint16_t>(blockSize);
        end->currentHalf.store(0, std::memory_order_relaxed);
        end->startDelay.store(delay, std::memory_order_relaxed);
    }
    a.peer = static_cast<int16_t>(target);
    b.peer = static_cast<int16_t>(caller);
    // Published last: a relay call that sees the link sees everything above.
    a.linked.store(&b, std::memory_order_seq_cst);
    b.linked.store(&a, std::memory_order_seq_cst);
    return ConnectResult::Connected;
}

int CChannelBridge::Peer(int channel) const {
    if (!IsChannel(channel)) {
        return -1;
    }
    const End& end = m_ends[channel];
    return end.linked.load(std::memory_order_relaxed) != nullptr ? end.peer : -1;
}

int CChannelBridge::Unlink(int channel) {
    End& end = m_ends[channel];
    end.linked.store(nullptr, std::memory_order_seq_cst);
    m_ends[end.peer].linked.store(nullptr, std::memory_order_seq_cst);
    return end.peer;
}

void CChannelBridge::Release(int channel, int peer) {
    End& a = m_ends[channel];
    End& b = m_ends[peer];
    // Half 0 of the peer, half 0 of the channel, then the halves 1.
    const std::array<uint8_t*, 4> blocks = {b.half[0], a.half[0], b.half[1], a.half[1]};
    a.half = {nullptr, nullptr};
    b.half = {nullptr, nullptr};
    for (uint8_t* block : blocks) {
        m_heap.Release(block);
    }
}

bool CChannelBridge::Disconnect(int channel) {
    if (Peer(channel) < 0) {
        return false;
    }
    const int peer = Unlink(channel);
    m_grace.Wait();
    Release(channel, peer);
    return true;
}

void CChannelBridge::DisconnectAll() {
    // At most one bridge per two channels.
    std::array<std::array<int16_t, 2>, MAX_CHANNELS / 2> bridges{};
    size_t count = 0;
    for (int channel = 0; channel < MAX_CHANNELS; ++channel) {
        if (Peer(channel) >= 0) {
            bridges[count++] = {static_cast<int16_t>(channel),
                                static_cast<int16_t>(Unlink(channel))};
        }
    }
    if (count == 0) {
        return;
    }
    m_grace.Wait();
    for (size_t i = 0; i < count; ++i) {
        Release(bridges[i][0], bridges[i][1]);
    }
}

BridgeState CChannelBridge::Snapshot() const {
    BridgeState s;
    for (int channel = 0; channel < MAX_CHANNELS; ++channel) {
        const End& end = m_ends[channel];
        s.connected[channel] = end.linked.load(std::memory_order_relaxed) != nullptr ? 1 : 0;
        s.peer[channel] = end.peer;
        s.half[channel] = end.half;
        s.currentHalf[channel] = end.currentHalf.load(std::memory_order_relaxed);
        s.startDelay[channel] = end.startDelay.load(std::memory_order_relaxed);
    }
    return s;
}

void CChannelBridge::StoreCapturedBlock(int channel, const uint8_t* block) {
    if (!IsChannel(channel) || block == nullptr) {
        return;
    }
    End& end = m_ends[channel];
    m_grace.Enter();
    if (end.linked.load(std::memory_order_seq_cst) != nullptr) {
        const auto current =
            static_cast<uint8_t>(end.currentHalf.load(std::memory_order_relaxed) ^ 1);
        end.currentHalf.store(current, std::memory_order_relaxed);
        CopyBlock(end.half[current], block, end.bytes);
    }
    m_grace.Leave();
}

size_t CChannelBridge::TakePlayback(int channel, uint8_t* out) {
    if (!IsChannel(channel)) {
        return 0;
    }
    End& end = m_ends[channel];
    size_t bytes = 0;
    m_grace.Enter();
    if (const End* peer = end.linked.load(std::memory_order_seq_cst)) {
        const uint8_t delay = end.startDelay.load(std::memory_order_relaxed);
        if (delay > 0) {
            end.startDelay.store(static_cast<uint8_t>(delay - 1), std::memory_order_relaxed);
        } else {
            bytes = end.bytes;
            CopyBlock(out, peer->half[peer->currentHalf.load(std::memory_order_relaxed)], bytes);
        }
    }
    m_grace.Leave();
    return bytes;
}
