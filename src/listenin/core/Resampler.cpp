/*
 * Wraps libsamplerate's callback interface: Render asks for output, and the library calls OnPull
 * whenever it needs another chunk of input.
 */
#include "listenin/core/Resampler.h"

#include <algorithm>
#include <stdexcept>

CResampler::CResampler(int inRate, int outRate, Pull pull)
    : m_ratio(static_cast<double>(outRate) / inRate), m_pull(std::move(pull)), m_chunk(kChunk) {
    int error = 0;
    // The library keeps this for its callbacks, so the object must stay at its address. The 1 is
    // the channel count.
    m_state = src_callback_new(&CResampler::OnPull, SRC_SINC_MEDIUM_QUALITY, 1, &error, this);
    if (m_state == nullptr) {
        throw std::runtime_error(src_strerror(error));
    }
}

CResampler::~CResampler() {
    src_delete(m_state);
}

long CResampler::OnPull(void* self, float** data) {
    auto* r = static_cast<CResampler*>(self);
    // A full chunk every time, since returning 0 would mean the input has ended. From 8000 to
    // 48000 Hz, 80 samples become about 480 frames.
    r->m_pull(r->m_chunk.data(), r->m_chunk.size());
    *data = r->m_chunk.data();
    return static_cast<long>(r->m_chunk.size());
}

void CResampler::Render(float* out, size_t frames) {
    size_t done = 0;
    while (done < frames) {
        const long got =
            src_callback_read(m_state, m_ratio, static_cast<long>(frames - done), out + done);
        if (got <= 0) {
            break; // the converter failed: silence rather than garbage
        }
        done += static_cast<size_t>(got);
    }
    std::fill(out + done, out + frames, 0.0f);
}

void CResampler::Reset() {
    src_reset(m_state);
}
