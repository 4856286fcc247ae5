// Listening in: what one port hears, handed from the card's thread to one reader on another
// thread without a lock, a block at a time.
//
// The card's thread only writes and the reader only reads, so the ring is single-producer
// single-consumer; when the reader falls behind by a whole ring, the card drops the newest
// blocks (a writer that may not move the read index cannot drop the oldest). Each block
// carries the selection it was taken for, so a reader never gets a block of a port it no
// longer listens to, nor one from before the selection was last made.
#pragma once

#include "card/Telephone.h" // kBlockSamples

#include <boost/lockfree/spsc_queue.hpp>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace sim {

// 320 ms of audio: room for a reader on a busy window thread to fall behind.
inline constexpr size_t kListenBlocks = 16;

class ListenTap {
public:
    // The selection as the card's thread reads it once per block.
    struct Selection {
        uint64_t word;
        int channel; // -1: nobody listens
    };

    // Any thread. -1 listens to nobody.
    void ListenTo(int channel);
    int Listened() const { return Current().channel; }

    // The card's thread.
    Selection Current() const;
    // Keeps a block of kBlockSamples taken under the selection; drops it when the ring is full.
    void Push(const Selection& selection, const int16_t* block);

    // The one reader: up to max samples of the listened port, oldest first.
    size_t Read(int16_t* out, size_t max);

private:
    struct Block {
        uint64_t selection = 0;
        std::array<int16_t, kBlockSamples> samples{};
    };

    // The channel in the low 32 bits, a count of selections made above it.
    std::atomic<uint64_t> m_selection{0xFFFFFFFFu};
    boost::lockfree::spsc_queue<Block, boost::lockfree::capacity<kListenBlocks>> m_ring;
    // The reader's block in progress.
    Block m_reading;
    size_t m_readPos = kBlockSamples;
};

} // namespace sim
