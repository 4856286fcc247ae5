#include "listenin/core/JitterBuffer.h"

#include <algorithm>

CJitterBuffer::CJitterBuffer(size_t startSamples, size_t maxSamples)
    : m_start(startSamples), m_max(std::max(startSamples, maxSamples)), m_samples(m_max) {}

void CJitterBuffer::Push(const int16_t* samples, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (m_samples.full()) {
            // Dropping a whole stretch at once is one skip, not a crackle of many small ones.
            m_samples.erase_begin(m_samples.size() - m_start);
        }
        m_samples.push_back(samples[i]);
    }
}

void CJitterBuffer::Pull(float* out, size_t n) {
    if (!m_playing && m_samples.size() >= m_start) {
        m_playing = true;
    }
    size_t i = 0;
    if (m_playing) {
        const size_t take = std::min(n, m_samples.size());
        for (; i < take; ++i) {
            out[i] = static_cast<float>(m_samples[i]) / 32768.0f;
        }
        m_samples.erase_begin(take);
        if (take < n) {
            m_playing = false; // ran dry: wait for a cushion again
        }
    }
    std::fill(out + i, out + n, 0.0f);
}

void CJitterBuffer::Clear() {
    m_samples.clear();
    m_playing = false;
}
