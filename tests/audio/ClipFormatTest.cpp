// The clips' bytes: sizes, every WAVE header field, every IMA ADPCM block header, and that
// they are exactly what the generator makes from the tunes.
#include "ClipTestSupport.h"
#include "Clips.h"
#include "audio/clips/BuiltinClips.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cliptest::Field;

constexpr size_t kPcmBytes = 2849228;
constexpr size_t kWaveBytes = 1989900;
constexpr size_t kWaveHeaderBytes = 60;
constexpr size_t kBlockBytes = 256;
constexpr size_t kFullBlocks = 7772;
constexpr size_t kLastBlockBytes = 208;
constexpr uint32_t kWaveSamples = 3925264;
constexpr uint32_t kSamplesPerBlock = 505;

size_t LeadingRun(std::span<const uint8_t> b, uint8_t value) {
    return static_cast<size_t>(
        std::find_if(b.begin(), b.end(), [&](uint8_t x) { return x != value; }) - b.begin());
}

size_t TrailingRun(std::span<const uint8_t> b, uint8_t value) {
    return static_cast<size_t>(
        std::find_if(b.rbegin(), b.rend(), [&](uint8_t x) { return x != value; }) - b.rbegin());
}

TEST(ClipFormatTest, PcmClipIsMuLawOfItsLengthFramedByRunsOfSilence) {
    const std::span<const uint8_t> pcm = MusicPcmClip();
    ASSERT_EQ(pcm.size(), kPcmBytes);
    // 0xFF is mu-law zero; at least a fifth of a second at each end, and sound between.
    const size_t lead = LeadingRun(pcm, 0xFF);
    const size_t tail = TrailingRun(pcm, 0xFF);
    EXPECT_GE(lead, 1600u);
    EXPECT_GE(tail, 1600u);
    EXPECT_LT(lead + tail, pcm.size() / 20);
}

TEST(ClipFormatTest, WaveHeaderFields) {
    const std::span<const uint8_t> wave = MusicWaveClip();
    ASSERT_EQ(wave.size(), kWaveBytes);
    struct Case {
        size_t offset;
        size_t size;
        std::string tag; // a chunk id, or empty for a number
        uint32_t value;
    };
    const Case cases[] = {
        {0, 4, "RIFF", 0},  {4, 4, "", 1989892},  {8, 4, "WAVE", 0}, {12, 4, "fmt ", 0},
        {16, 4, "", 20},    {20, 2, "", 0x0011},  {22, 2, "", 1},    {24, 4, "", 8000},
        {28, 4, "", 4055},  {32, 2, "", 256},     {34, 2, "", 4},    {36, 2, "", 2},
        {38, 2, "", 505},   {40, 4, "fact", 0},   {44, 4, "", 4},    {48, 4, "", 3925264},
        {52, 4, "data", 0}, {56, 4, "", 1989840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        if (!c.tag.empty()) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(wave.data() + c.offset), c.size),
                      c.tag);
        } else {
            EXPECT_EQ(Field(wave, c.offset, c.size), c.value);
        }
    }
}

TEST(ClipFormatTest, EveryBlockOpensWithAValidHeaderOnItsFirstSample) {
    const std::span<const uint8_t> wave = MusicWaveClip();
    ASSERT_EQ(wave.size(), kWaveBytes);
    const std::vector<int16_t> source = clipgen::Music2Source();
    ASSERT_EQ(source.size(), kWaveSamples);
    size_t blocks = 0;
    for (size_t at = kWaveHeaderBytes; at < wave.size(); at += kBlockBytes, ++blocks) {
        const size_t bytes = std::min(kBlockBytes, wave.size() - at);
        SCOPED_TRACE("block " + std::to_string(blocks) + " of " + std::to_string(bytes) + " bytes");
        ASSERT_GE(bytes, 4u);
        EXPECT_LE(wave[at + 2], 88) << "step index";
        EXPECT_EQ(wave[at + 3], 0) << "reserved byte";
        // The header carries the block's first sample as it is, so the blocks line up with
        // 505 samples each.
        EXPECT_EQ(static_cast<int16_t>(Field(wave, at, 2)), source[blocks * kSamplesPerBlock]);
        if (bytes != kBlockBytes) {
            EXPECT_EQ(bytes, kLastBlockBytes);
            EXPECT_EQ(blocks, kFullBlocks) << "only the last block is short";
        }
    }
    EXPECT_EQ(blocks, kFullBlocks + 1);
}

// Two runs of the generator give the same bytes, and they are the bytes the program carries:
// no clock, no random seed, no stale clip from an earlier build.
TEST(ClipFormatTest, ProgramCarriesExactlyWhatTheGeneratorMakes) {
    const std::span<const uint8_t> pcm = MusicPcmClip();
    const std::span<const uint8_t> wave = MusicWaveClip();
    const std::vector<uint8_t> pcmAgain = clipgen::Music1Pcm(clipgen::Music1Source());
    const std::vector<uint8_t> waveAgain = clipgen::Music2Wave(clipgen::Music2Source());
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), pcmAgain.begin(), pcmAgain.end()));
    EXPECT_TRUE(std::equal(wave.begin(), wave.end(), waveAgain.begin(), waveAgain.end()));
}

} // namespace
