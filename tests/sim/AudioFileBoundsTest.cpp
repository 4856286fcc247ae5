// The sound-file loaders against what the card cannot play: paths that are not regular files,
// and rates and lengths out of bounds, each refused at once and before a large allocation; and
// the lengths that streamed resampling gives.
#include "dsp/AudioFile.h"
#include "dsp/SoundReader.h"

#include "BoundedChild.h"
#include "ScratchFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

void Put16(std::vector<uint8_t>* to, uint32_t v) {
    to->push_back(static_cast<uint8_t>(v));
    to->push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>* to, uint32_t v) {
    Put16(to, v & 0xFFFF);
    Put16(to, v >> 16);
}

// A 16-bit PCM WAV written by hand, so that any rate can be declared: each channel a ramp of
// its own, so that a frame lost or repeated shows.
std::vector<uint8_t> Wave16(uint32_t rate, uint16_t channels, uint32_t frames) {
    const uint32_t data = frames * channels * 2;
    std::vector<uint8_t> w = {'R', 'I', 'F', 'F'};
    Put32(&w, 36 + data);
    for (char c : std::string("WAVEfmt ")) {
        w.push_back(static_cast<uint8_t>(c));
    }
    Put32(&w, 16);
    Put16(&w, 1);
    Put16(&w, channels);
    Put32(&w, rate);
    Put32(&w, rate * channels * 2);
    Put16(&w, channels * 2);
    Put16(&w, 16);
    for (char c : std::string("data")) {
        w.push_back(static_cast<uint8_t>(c));
    }
    Put32(&w, data);
    w.reserve(w.size() + data);
    for (uint32_t f = 0; f < frames; ++f) {
        for (uint16_t c = 0; c < channels; ++c) {
            Put16(&w, static_cast<uint16_t>((f * 7 + c * 1000) % 20000));
        }
    }
    return w;
}

class AudioFileBoundsTest : public ScratchFolderTest {
protected:
    AudioFileBoundsTest() : ScratchFolderTest("probix-audio-bounds") {}
};

using Loader = bool (*)(const std::string&, std::vector<int16_t>*, std::string*);

TEST_F(AudioFileBoundsTest, WhatTheCardCannotPlayIsRefusedAtOnceAndUnread) {
    // A reader of the FIFO would wait for a writer; with one there, for its first byte.
    const std::string heldFifo = Fifo("held.pcm");
    const int writer = open(heldFifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    // Long past the bound, in a file with no blocks: a reader would read zeros.
    const std::string sparse = Path("long.pcm");
    ASSERT_EQ(truncate(Write("long.pcm", {}).c_str(), sim::kMaxSamples + 1), 0);
    struct Case {
        const char* what;
        std::string path;
        Loader load;
        const char* error;
    };
    const Case cases[] = {
        {"FIFO as .pcm", Fifo("fifo.pcm"), sim::LoadUlawFile, "not a regular file"},
        {"FIFO as .wav", Fifo("fifo.wav"), sim::LoadAudioFile8k, "not a regular file"},
        {"FIFO with a writer", heldFifo, sim::LoadUlawFile, "not a regular file"},
        {"link to /dev/zero as .pcm", Link("zero.pcm", "/dev/zero"), sim::LoadUlawFile,
         "not a regular file"},
        {"link to /dev/zero as .wav", Link("zero.wav", "/dev/zero"), sim::LoadAudioFile8k,
         "not a regular file"},
        {"64 KiB at 1 Hz", Write("slow.wav", Wave16(1, 1, 32768)), sim::LoadAudioFile8k,
         "sample rate"},
        {"past the bound at 32 Hz",
         Write("long.wav", Wave16(32, 1, static_cast<uint32_t>(sim::kMaxSamples / 250 + 1))),
         sim::LoadAudioFile8k, "longer than"},
        {"sparse .pcm past the bound", sparse, sim::LoadUlawFile, "longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_BOUNDED_RESULT(
            [&] {
                std::vector<int16_t> samples;
                std::string error;
                return c.load(c.path, &samples, &error) ? 1 : 0;
            }(),
            0);
        std::vector<int16_t> kept = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(c.load(c.path, &kept, &error));
        EXPECT_EQ(kept, (std::vector<int16_t>{1, 2, 3}));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    close(writer);
}

// The bounds are those of a resampling ratio of 256 either way, and the files at them load
// under the same limits as the refusals above.
TEST_F(AudioFileBoundsTest, RatesAtTheBoundsLoadAndPastThemAreRefused) {
    struct Case {
        uint32_t rate;
        uint32_t frames;
        bool loads;
    };
    const Case cases[] = {
        {sim::kMinSampleRate - 1, 64, false},
        {sim::kMinSampleRate, 64, true},
        {sim::kMaxSampleRate, 65536, true},
        {sim::kMaxSampleRate + 1, 65536, false},
        {0, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const std::string path = Write("edge.wav", Wave16(c.rate, 1, c.frames));
        ASSERT_BOUNDED_RESULT(
            [&] {
                std::vector<int16_t> samples;
                std::string error;
                return sim::LoadAudioFile8k(path, &samples, &error) ? 1 : 0;
            }(),
            c.loads ? 1 : 0);
        std::vector<int16_t> samples;
        std::string error;
        EXPECT_EQ(sim::LoadAudioFile8k(path, &samples, &error), c.loads) << error;
        if (c.loads) {
            EXPECT_EQ(samples.size(), std::llround(c.frames * 8000.0 / c.rate));
        }
    }
}

// Read and resampled in pieces, a sound comes out as long as its duration at 8000/s (rounded
// to the nearest sample), whatever the rate, the channels and where the pieces fall.
TEST_F(AudioFileBoundsTest, StreamedLoadsKeepTheLength) {
    struct Case {
        uint32_t rate;
        uint16_t channels;
        uint32_t frames;
    };
    const Case cases[] = {{44100, 2, 100003}, {11025, 1, 12345}, {16000, 2, 44101},
                          {48000, 6, 96001},  {22050, 1, 3},     {8000, 2, 70001},
                          {96000, 1, 1000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        const std::vector<uint8_t> wav = Wave16(c.rate, c.channels, c.frames);
        std::vector<int16_t> fromFile;
        std::string error;
        ASSERT_TRUE(sim::LoadAudioFile8k(Write("s.wav", wav), &fromFile, &error)) << error;
        EXPECT_EQ(static_cast<long long>(fromFile.size()),
                  std::llround(c.frames * 8000.0 / c.rate));
        std::vector<int16_t> fromMemory;
        ASSERT_TRUE(sim::DecodeWaveMemory(wav.data(), wav.size(), &fromMemory));
        EXPECT_EQ(fromMemory, fromFile);
    }
}

// At 8000/s nothing is resampled: each frame is the mean of its channels, across the pieces.
TEST_F(AudioFileBoundsTest, At8kEveryFrameIsTheMeanOfItsChannels) {
    constexpr uint32_t kFrames = 70001;
    std::vector<int16_t> got;
    std::string error;
    ASSERT_TRUE(sim::LoadAudioFile8k(Write("m.wav", Wave16(8000, 3, kFrames)), &got, &error))
        << error;
    ASSERT_EQ(got.size(), kFrames);
    for (uint32_t f = 0; f < kFrames; ++f) {
        double sum = 0;
        for (uint32_t c = 0; c < 3; ++c) {
            sum += (f * 7 + c * 1000) % 20000;
        }
        ASSERT_NEAR(got[f], sum / 3, 1.0) << f;
    }
}

// The length bound, moved down to a few samples: the sound at it loads, one sample more is
// refused, by the length the file declares.
TEST_F(AudioFileBoundsTest, TheLengthBoundHoldsToTheSample) {
    struct Case {
        uint32_t rate;
        uint32_t frames;
        long long maxSamples;
        bool loads;
    };
    const Case cases[] = {{8000, 1000, 1000, true},  {8000, 1000, 999, false},
                          {16000, 2000, 1000, true}, {16000, 2000, 999, false},
                          {32, 4, 1000, true},       {32, 5, 1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, bound " << c.maxSamples);
        const std::string path = Write("b.wav", Wave16(c.rate, 1, c.frames));
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        ASSERT_NE(file, nullptr);
        std::vector<int16_t> samples = {5};
        std::string error;
        EXPECT_EQ(sim::ReadSound8k(file, info, -1, static_cast<long long>(fs::file_size(path)),
                                   &samples, &error, c.maxSamples),
                  c.loads)
            << error;
        sf_close(file);
        if (c.loads) {
            EXPECT_EQ(static_cast<long long>(samples.size()), c.maxSamples);
        } else {
            EXPECT_EQ(samples, std::vector<int16_t>{5});
            EXPECT_NE(error.find("longer than"), std::string::npos) << error;
        }
    }
}

} // namespace
