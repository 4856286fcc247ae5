// A block heap that records every allocation and release in order, can refuse the n-th
// allocation, and frees what is still out at its end so that a leak shows as a count.
#pragma once

#include "bridge/core/BlockHeap.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

class CRecordingHeap final : public IBlockHeap {
public:
    ~CRecordingHeap() override {
        for (uint8_t* block : Outstanding()) {
            std::free(block);
        }
    }

    uint8_t* Allocate(size_t bytes) override {
        ++m_requests;
        if (m_requests == m_failAt) {
            return nullptr;
        }
        auto* block = static_cast<uint8_t*>(std::malloc(bytes));
        m_allocated.push_back(block);
        m_sizes.push_back(bytes);
        return block;
    }
    void Release(uint8_t* block) override {
        m_released.push_back(block);
        std::free(block);
    }

    // The n-th request (1-based) from now on gets no block.
    void FailAt(int n) { m_failAt = m_requests + n; }
    std::vector<uint8_t*> Outstanding() const {
        std::vector<uint8_t*> out;
        for (uint8_t* block : m_allocated) {
            if (std::find(m_released.begin(), m_released.end(), block) == m_released.end()) {
                out.push_back(block);
            }
        }
        return out;
    }

    std::vector<uint8_t*> m_allocated;
    std::vector<size_t> m_sizes;
    std::vector<uint8_t*> m_released;

private:
    int m_requests = 0;
    int m_failAt = -1;
};
