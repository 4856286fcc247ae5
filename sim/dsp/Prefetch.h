// Hints to fetch memory that the card's thread is about to use. 240 channels' objects lie
// apart in memory and a quiet block does little with each, so the block would otherwise
// wait on one cache miss after another.
#pragma once

#include <cstddef>

namespace sim {

// Every cache line from begin up to and including the one that holds last.
inline void PrefetchRange(const void* begin, const void* last) {
    constexpr size_t kLine = 64;
    const auto* from = static_cast<const char*>(begin);
    const auto* to = static_cast<const char*>(last);
    for (const char* p = from; p <= to; p += kLine) {
        __builtin_prefetch(p);
    }
    __builtin_prefetch(to);
}

} // namespace sim
