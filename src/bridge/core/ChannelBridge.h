// The dial-to-connect bridge: which channels are joined, and the relay of their audio.
//
// Connects and teardowns run on the window's thread; the relay (StoreCapturedBlock,
// TakePlayback) runs on the card's one thread at every block and never waits for the window's:
// each end of a bridge is published by an atomic pointer to its peer, set once its blocks are
// ready and cleared by the teardown, which then waits until no relay call that could still see
// it is running (CGracePeriod) before it frees the blocks. The relay allocates nothing and
// takes no lock.
#pragma once

#include "bridge/core/BlockHeap.h"
#include "bridge/core/BridgeState.h"
#include "bridge/core/GracePeriod.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

enum class ConnectResult {
    Connected,
    Refused,  // a channel out of range, the same channel twice, or an end already bridged
    NoMemory, // a block could not be had: nothing was kept
};

class CChannelBridge {
public:
    // The largest block the relay copies: the card's 20 ms at 8 bits is 160 bytes.
    static constexpr int MAX_BLOCK_BYTES = 2048;

    explicit CChannelBridge(IBlockHeap& heap = GeneralHeap(),
                            CardBarrier barrier = CGracePeriod::Best());
    ~CChannelBridge();
    CChannelBridge(const CChannelBridge&) = delete;
    CChannelBridge& operator=(const CChannelBridge&) = delete;

    // Window's thread.
    ConnectResult Connect(int caller, int target, int blockSize);
    // The other end of the channel's bridge, or -1 when it is in none.
    int Peer(int channel) const;
    // Ends the channel's bridge, leaving both ends idle; false when it was in none.
    bool Disconnect(int channel);
    // Ends every bridge (the card closed, or the window goes away).
    void DisconnectAll();
    // The state as the window's thread sees it; the card's thread may be moving the halves
    // and delays on meanwhile.
    BridgeState Snapshot() const;

    // Card's thread. The block holds the bridge's block size in bytes.
    void StoreCapturedBlock(int channel, const uint8_t* block);
    // Copies the block that the channel is to play into out (MAX_BLOCK_BYTES long) and
    // returns its length; 0 while the channel is idle or still delaying.
    size_t TakePlayback(int channel, uint8_t* out);

private:
    // One channel's end. The window's thread writes it only while `linked` is null and no
    // relay call can see it; the card's thread alone moves currentHalf and startDelay on.
    struct alignas(32) End {
        std::atomic<End*> linked{nullptr}; // the peer's end while bridged
        std::array<uint8_t*, 2> half{};
        uint16_t bytes = 0;
        int16_t peer = 0; // kept after the teardown, as the next connect sets it afresh
        std::atomic<uint8_t> currentHalf{0};
        std::atomic<uint8_t> startDelay{0};
    };

    static bool IsChannel(int channel) { return channel >= 0 && channel < MAX_CHANNELS; }
    // Unpublishes the channel's bridge and returns the peer. Its blocks stay until Release,
    // which may come only after m_grace.Wait().
    int Unlink(int channel);
    void Release(int channel, int peer);

    IBlockHeap& m_heap;
    std::array<End, MAX_CHANNELS> m_ends;
    CGracePeriod m_grace;
};
