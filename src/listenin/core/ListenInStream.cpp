/*
 * Render drains the card into the jitter buffer, then the resampler pulls from that buffer through
 * its callback as it needs input.
 */
#include "listenin/core/ListenInStream.h"

CListenInStream::CListenInStream(const OutputFormat& format, Read read)
    : m_format(format), m_read(std::move(read)), m_jitter(kStartSamples, kMaxSamples),
      m_resampler(kCardRate, format.rate, [this](float* in, size_t n) { m_jitter.Pull(in, n); }) {}

void CListenInStream::TakeFromCard() {
    int16_t block[160];
    // Reads blocks of up to 20 ms until the bench has none left.
    for (size_t n; (n = m_read(block, std::size(block))) > 0;) {
        m_jitter.Push(block, n);
    }
}

void CListenInStream::Render(uint8_t* out, size_t frames) {
    TakeFromCard();
    // Grows only, so repeated renders of similar size do not allocate.
    if (m_mono.size() < frames) {
        m_mono.resize(frames);
    }
    m_resampler.Render(m_mono.data(), frames);
    WriteFrames(m_mono.data(), frames, m_format, out);
}

void CListenInStream::Restart() {
    m_jitter.Clear();
    m_resampler.Reset();
}
