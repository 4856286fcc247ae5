// A mono stream from one sample rate to another (libsamplerate's sinc converter), pulling its
// input as it needs it, so that any number of output frames can be asked for at a time.
#pragma once

#include <samplerate.h>

#include <cstddef>
#include <functional>
#include <vector>

class CResampler {
public:
    // Fills exactly n input samples.
    using Pull = std::function<void(float* in, size_t n)>;

    CResampler(int inRate, int outRate, Pull pull);
    ~CResampler();
    CResampler(const CResampler&) = delete;
    CResampler& operator=(const CResampler&) = delete;

    // Exactly frames output samples.
    void Render(float* out, size_t frames);
    // Forgets what it holds, as when the stream starts afresh.
    void Reset();

    // Input samples pulled at a time: 10 ms at 8000/s bounds what it holds ahead.
    static constexpr size_t kChunk = 80;

private:
    static long OnPull(void* self, float** data);

    double m_ratio;
    Pull m_pull;
    SRC_STATE* m_state = nullptr;
    std::vector<float> m_chunk;
};
