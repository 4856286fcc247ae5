/*
 * Passes audio blocks between two threads, with one atomic word deciding which blocks count. The
 * writer stamps that word on a block as it queues it. The reader compares whole words, so stale
 * blocks are thrown out on reading, not when the selection changes.
 */
#include "card/ListenTap.h"

#include <algorithm>
#include <cstring>

namespace sim {

void ListenTap::ListenTo(int channel) {
    const uint32_t low = channel < 0 ? 0xFFFFFFFFu : static_cast<uint32_t>(channel);
    uint64_t was = m_selection.load(std::memory_order_relaxed);
    uint64_t next;
    do {
        // Choosing the same channel again still changes the word, so blocks queued before that no
        // longer match.
        next = (((was >> 32) + 1) << 32) | low;
    } while (!m_selection.compare_exchange_weak(was, next, std::memory_order_acq_rel));
}

ListenTap::Selection ListenTap::Current() const {
    const uint64_t word = m_selection.load(std::memory_order_acquire);
    const auto low = static_cast<uint32_t>(word);
    return {word, low == 0xFFFFFFFFu ? -1 : static_cast<int>(low)};
}

void ListenTap::Push(const Selection& selection, const int16_t* block) {
    Block b;
    b.selection = selection.word;
    std::memcpy(b.samples.data(), block, sizeof b.samples);
    m_ring.push(b);
}

size_t ListenTap::Read(int16_t* out, size_t max) {
    // Read once, so one call never mixes two selections.
    const Selection wanted = Current();
    size_t n = 0;
    while (n < max && wanted.channel >= 0) {
        // A block of another selection fails here even when half read, and the next pop overwrites
        // it.
        if (m_readPos < kBlockSamples && m_reading.selection == wanted.word) {
            const size_t take = std::min(max - n, kBlockSamples - m_readPos);
            std::memcpy(out + n, m_reading.samples.data() + m_readPos, take * sizeof(int16_t));
            m_readPos += take;
            n += take;
        } else if (m_ring.pop(m_reading)) {
            m_readPos = 0;
        } else {
            break;
        }
    }
    if (wanted.channel < 0) {
        // Nobody listens: what is left of an earlier selection goes.
        m_ring.consume_all([](const Block&) {});
        m_readPos = kBlockSamples;
    }
    return n;
}

} // namespace sim
