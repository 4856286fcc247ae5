// The dial-to-connect bridge: which channels are joined, and the relay of their audio.
//
// Connects and teardowns run on the window's thread; the relay (StoreCapturedBlock,
// TakePlayback) runs on the card's thread at every block. One guard covers the state and the
// blocks: a teardown detaches the blocks under it and frees them after, so no relay call can
// be reading or writing a block that is freed. The relay allocates nothing and holds the
// guard only for one block copy.
#pragma once

#include "bridge/core/BlockHeap.h"
#include "bridge/core/BridgeState.h"
#include "bridge/core/SpinGuard.h"

#include <array>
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

    explicit CChannelBridge(IBlockHeap& heap = GeneralHeap());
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
    BridgeState Snapshot() const;

    // Card's thread. The block holds the bridge's block size in bytes.
    void StoreCapturedBlock(int channel, const uint8_t* block);
    // Copies the block that the channel is to play into out (MAX_BLOCK_BYTES long) and
    // returns its length; 0 while the channel is idle or still delaying.
    size_t TakePlayback(int channel, uint8_t* out);

private:
    static bool IsChannel(int channel) { return channel >= 0 && channel < MAX_CHANNELS; }
    // The bridge of the channel, if any, detached under the guard; its blocks in `blocks`.
    void Detach(int channel, std::array<uint8_t*, 4>& blocks);

    IBlockHeap& m_heap;
    mutable CSpinGuard m_guard;
    BridgeState m_state;
    std::array<uint16_t, MAX_CHANNELS> m_blockBytes{};
};
