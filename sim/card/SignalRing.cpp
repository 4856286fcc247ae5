#include "card/SignalRing.h"

namespace sim {

void SignalRing::Watch(int channel) {
    m_channel = channel;
    m_count = 0;
    m_next = 0;
    if (channel >= 0 && m_blocks.empty()) {
        m_blocks.resize(vardex::kSignalBlocksKept);
    }
}

vardex::SignalBlock& SignalRing::Next(uint64_t number) {
    vardex::SignalBlock& slot = m_blocks[m_next];
    slot = vardex::SignalBlock{};
    slot.number = number;
    m_next = (m_next + 1) % m_blocks.size();
    if (m_count < m_blocks.size()) {
        ++m_count;
    }
    return slot;
}

void SignalRing::CopyAfter(uint64_t after, std::vector<vardex::SignalBlock>* out) const {
    out->clear();
    if (m_count == 0) {
        return;
    }
    // Numbers rise from the oldest kept to the newest: counting back from the newest finds
    // the new ones, a block or two at a time for a reader that keeps up.
    const size_t size = m_blocks.size();
    size_t fresh = 0;
    while (fresh < m_count && m_blocks[(m_next + size - 1 - fresh) % size].number > after) {
        ++fresh;
    }
    out->reserve(fresh);
    for (size_t i = fresh; i > 0; --i) {
        out->push_back(m_blocks[(m_next + size - i) % size]);
    }
}

} // namespace sim
