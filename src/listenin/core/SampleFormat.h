// The sound output's sample layout, as the listen-in writes it: interleaved frames of one of
// the four sample kinds a sound device offers, the mono signal copied to every channel.
#pragma once

#include <cstddef>
#include <cstdint>

enum class SampleKind { UInt8, Int16, Int32, Float };

struct OutputFormat {
    int rate = 48000;
    int channels = 2;
    SampleKind kind = SampleKind::Int16;
};

size_t BytesPerSample(SampleKind kind);
size_t BytesPerFrame(const OutputFormat& format);
// frames mono samples in [-1, 1] (clipped beyond) to frames of the format, at out.
void WriteFrames(const float* mono, size_t frames, const OutputFormat& format, uint8_t* out);
