// Where the bridge's capture blocks come from: the general-purpose heap, or a test's own.
#pragma once

#include <cstddef>
#include <cstdint>

class IBlockHeap {
public:
    virtual ~IBlockHeap() = default;
    // Null when no block can be had.
    virtual uint8_t* Allocate(size_t bytes) = 0;
    virtual void Release(uint8_t* block) = 0;
};

IBlockHeap& GeneralHeap();
