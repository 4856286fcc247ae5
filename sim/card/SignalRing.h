// The signal pane's ring: the last 10 s of one watched port's blocks, both directions. The
// card's lock guards it; the card's thread fills a slot per block and a reader copies out
// only the blocks it has not had.
#pragma once

#include <vardex/bench.h>

#include <cstdint>
#include <vector>

namespace sim {

class SignalRing {
public:
    // Forgets every block kept; -1 watches nobody. The ring's memory is taken on the first
    // watch and kept: one port's 10 s, whoever is watched.
    void Watch(int channel);
    int Watched() const { return m_channel; }
    // The slot the block numbered number fills, the oldest kept giving way when full.
    vardex::SignalBlock& Next(uint64_t number);
    // The blocks numbered above after, oldest first.
    void CopyAfter(uint64_t after, std::vector<vardex::SignalBlock>* out) const;

private:
    int m_channel = -1;
    std::vector<vardex::SignalBlock> m_blocks;
    size_t m_count = 0;
    size_t m_next = 0;
};

} // namespace sim
