// What the sound output plays of a listened port: the card's 8000 samples/s taken from the
// bench as they come, held in a jitter buffer, resampled to the device's rate and written in
// its sample layout. Silence whenever the card has nothing (closed, idle in virtual time),
// so the device never runs dry.
#pragma once

#include "listenin/core/JitterBuffer.h"
#include "listenin/core/Resampler.h"
#include "listenin/core/SampleFormat.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CListenInStream {
public:
    // Takes up to max samples of what the port heard; 0 when there are none.
    using Read = std::function<size_t(int16_t* out, size_t max)>;

    static constexpr int kCardRate = 8000;
    // Playing starts with 60 ms in hand; a backlog past 100 ms goes back to 60.
    static constexpr size_t kStartSamples = 480;
    static constexpr size_t kMaxSamples = 800;

    CListenInStream(const OutputFormat& format, Read read);

    const OutputFormat& Format() const { return m_format; }
    // Takes what the card has sent, then writes frames frames to out.
    void Render(uint8_t* out, size_t frames);
    // Drops what is held, for a new port.
    void Restart();

private:
    void TakeFromCard();

    OutputFormat m_format;
    Read m_read;
    CJitterBuffer m_jitter;
    CResampler m_resampler;
    std::vector<float> m_mono;
};
