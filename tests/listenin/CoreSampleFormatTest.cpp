// The device's sample layouts: one value per channel, each kind at its own scale.
#include "listenin/core/SampleFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

template <typename T>
std::vector<T> Written(const std::vector<float>& mono, SampleKind kind, int channels) {
    const OutputFormat format{48000, channels, kind};
    EXPECT_EQ(BytesPerFrame(format), sizeof(T) * static_cast<size_t>(channels));
    std::vector<uint8_t> bytes(mono.size() * BytesPerFrame(format) + 1, 0xAB);
    WriteFrames(mono.data(), mono.size(), format, bytes.data());
    EXPECT_EQ(bytes.back(), 0xAB) << "wrote past the frames";
    std::vector<T> out(mono.size() * static_cast<size_t>(channels));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(T));
    return out;
}

const std::vector<float> kMono = {0.0f, 0.5f, -1.0f, 1.5f, -2.0f};

TEST(SampleFormat, EachKindAtItsScaleClippedAtFullScale) {
    EXPECT_EQ(Written<int16_t>(kMono, SampleKind::Int16, 1),
              (std::vector<int16_t>{0, 16384, -32767, 32767, -32767}));
    EXPECT_EQ(Written<uint8_t>(kMono, SampleKind::UInt8, 1),
              (std::vector<uint8_t>{128, 192, 1, 255, 1}));
    EXPECT_EQ(Written<int32_t>(kMono, SampleKind::Int32, 1),
              (std::vector<int32_t>{0, 1073741824, -2147483647, 2147483647, -2147483647}));
    EXPECT_EQ(Written<float>(kMono, SampleKind::Float, 1),
              (std::vector<float>{0.0f, 0.5f, -1.0f, 1.0f, -1.0f}));
}

TEST(SampleFormat, EveryChannelCarriesTheSameSample) {
    const auto out = Written<int16_t>({0.25f, -0.5f}, SampleKind::Int16, 6);
    const std::vector<int16_t> first(6, 8192), second(6, -16384);
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 6), first);
    EXPECT_EQ(std::vector<int16_t>(out.begin() + 6, out.end()), second);
}

} // namespace
