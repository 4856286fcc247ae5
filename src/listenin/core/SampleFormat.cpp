/*
 * Converts mono floats to the device's sample type and repeats each one across all channels of its
 * frame.
 */
#include "listenin/core/SampleFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Moves the caller's pointer past the frame; memcpy because out need not be aligned for T.
template <typename T> void Put(uint8_t*& out, T value, int channels) {
    for (int c = 0; c < channels; ++c) {
        std::memcpy(out, &value, sizeof value);
        out += sizeof value;
    }
}

} // namespace

size_t BytesPerSample(SampleKind kind) {
    switch (kind) {
    case SampleKind::UInt8:
        return 1;
    case SampleKind::Int16:
        return 2;
    case SampleKind::Int32:
    case SampleKind::Float:
        return 4;
    }
    // Reached only by a value outside the enum; callers get a frame size of 0.
    return 0;
}

size_t BytesPerFrame(const OutputFormat& format) {
    return BytesPerSample(format.kind) * static_cast<size_t>(std::max(format.channels, 0));
}

void WriteFrames(const float* mono, size_t frames, const OutputFormat& format, uint8_t* out) {
    for (size_t i = 0; i < frames; ++i) {
        // Resampling can overshoot the range slightly, and the conversions below would then
        // overflow.
        const float x = std::clamp(mono[i], -1.0f, 1.0f);
        switch (format.kind) {
        case SampleKind::UInt8:
            // Unsigned silence is 128; -1 gives 1 and 1 gives 255.
            Put(out, static_cast<uint8_t>(std::lround(128.0f + x * 127.0f)), format.channels);
            break;
        case SampleKind::Int16:
            Put(out, static_cast<int16_t>(std::lround(x * 32767.0f)), format.channels);
            break;
        case SampleKind::Int32:
            // In double, because float would round 2147483647 up to 2147483648, which does not fit
            // in int32_t.
            Put(out, static_cast<int32_t>(std::lround(static_cast<double>(x) * 2147483647.0)),
                format.channels);
            break;
        case SampleKind::Float:
            Put(out, x, format.channels);
            break;
        }
    }
}
