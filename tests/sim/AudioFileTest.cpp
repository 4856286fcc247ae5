/*
 * Checks that sound files and in-memory WAVE images load as 8000 Hz mono samples, and that failed
 * loads leave the caller's vector untouched. The fixture gives each of its tests a scratch folder,
 * where libsndfile writes real files from generated sine waves. Other inputs are built or patched
 * byte by byte, to control the fact chunk, which carries a sample count. Where a file is both
 * loaded from disk and decoded from memory, the two results must agree.
 */
#include "dsp/AudioFile.h"
#include "dsp/G711.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Holds the scratch folder and the helpers that fill it; the folder is made before each test and
// removed with its content afterwards.
class AudioFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/probix-audio-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const char* name) const { return (m_dir / name).string(); }

    // A file of the given format; returns the frames libsndfile says it holds.
    sf_count_t Write(const std::string& path, int format, int rate, int channels,
                     const std::vector<int16_t>& interleaved) {
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
        // libsndfile counts frames here, not samples: 2000 interleaved values in two channels are
        // 1000 frames.
        sf_writef_short(f, interleaved.data(),
                        static_cast<sf_count_t>(interleaved.size()) / channels);
        sf_close(f);
        // Opened again because block formats can hold more than was written: IMA ADPCM fills up
        // its last block, and only reading shows the resulting count.
        SF_INFO back{};
        SNDFILE* r = sf_open(path.c_str(), SFM_READ, &back);
        sf_close(r);
        return back.frames;
    }

    static std::vector<uint8_t> Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Keep amplitude within 32767, since the product is cast to int16_t without clamping.
    static std::vector<int16_t> Sine(int n, double freq, int rate, int amplitude) {
        std::vector<int16_t> x(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            x[static_cast<size_t>(i)] =
                static_cast<int16_t>(amplitude * std::sin(2 * M_PI * freq * i / rate));
        }
        return x;
    }

    fs::path m_dir;
};

// Sets the count of the file's fact chunk.
void PatchFact(std::vector<uint8_t>* wav, uint32_t count) {
    // Starts at 12, past "RIFF", the size and the form. The bound leaves room for a chunk's 8-byte
    // header and the 4-byte count, so neither copy runs past the end.
    for (size_t pos = 12; pos + 12 <= wav->size();) {
        uint32_t size = 0;
        // Copies the file's little-endian bytes straight into an integer, so the helper expects a
        // little-endian host.
        std::memcpy(&size, wav->data() + pos + 4, 4);
        if (std::memcmp(wav->data() + pos, "fact", 4) == 0) {
            std::memcpy(wav->data() + pos + 8, &count, 4);
            return;
        }
        // Chunks start at even offsets: a body of 3 bytes takes 8 + 3 + 1 = 12 bytes, though its
        // size field says 3.
        pos += 8 + size + (size & 1);
    }
    FAIL() << "no fact chunk";
}

TEST_F(AudioFileTest, PcmWaveAt8kLoadsExactly) {
    std::vector<int16_t> x = Sine(4000, 440, 8000, 12000);
    Write(Path("a.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, x);
    std::vector<int16_t> got;
    std::string error;
    ASSERT_TRUE(sim::LoadAudioFile8k(Path("a.wav"), &got, &error)) << error;
    // The source is already 8000 Hz, mono and 16-bit, so there is nothing to convert and every
    // sample must match.
    EXPECT_EQ(got, x);
}

TEST_F(AudioFileTest, OtherRatesAndChannelsBecome8kMono) {
    struct Case {
        int rate;
        int channels;
        int format;
    };
    const Case cases[] = {{16000, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                          {44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                          {11025, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
                          {8000, 1, SF_FORMAT_WAV | SF_FORMAT_ULAW}};
    for (const Case& c : cases) {
        // One second of 400 Hz, the same in every channel.
        std::vector<int16_t> mono = Sine(c.rate, 400, c.rate, 10000);
        // Interleaves by repeating each sample once per channel. Averaging equal channels gives
        // the same wave back, so the level expected below does not depend on the channel count.
        std::vector<int16_t> frames;
        for (int16_t s : mono) {
            for (int ch = 0; ch < c.channels; ++ch) {
                frames.push_back(s);
            }
        }
        Write(Path("b.wav"), c.format, c.rate, c.channels, frames);
        std::vector<int16_t> got;
        std::string error;
        ASSERT_TRUE(sim::LoadAudioFile8k(Path("b.wav"), &got, &error)) << error;
        // One second in gives about 8000 samples out, whatever the source rate; the margin of 2
        // allows for rounding.
        EXPECT_NEAR(static_cast<double>(got.size()), 8000, 2) << c.rate;
        double energy = 0;
        // Leaves out 800 samples, a tenth of a second, at each end, where resampling has no
        // neighbours on one side. The divisor below takes off the same 1600.
        for (size_t i = 800; i + 800 < got.size(); ++i) {
            energy += static_cast<double>(got[i]) * got[i];
        }
        double rms = std::sqrt(energy / static_cast<double>(got.size() - 1600));
        // A sine of amplitude 10000 has an RMS of 10000 / sqrt(2), about 7071. Adding two channels
        // without averaging would double that, far outside the margin of 400.
        EXPECT_NEAR(rms, 10000 / std::sqrt(2.0), 400) << c.rate;
    }
}

TEST_F(AudioFileTest, ImaAdpcmIsClampedToTheFactCount) {
    std::vector<int16_t> x = Sine(1000, 300, 8000, 8000);
    sf_count_t padded = Write(Path("ima.wav"), SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 8000, 1, x);
    ASSERT_GT(padded, 1000); // the library pads the last block and reads the padding back
    std::vector<uint8_t> wav = Bytes(Path("ima.wav"));
    // The data still decodes to more than 1000 frames, so a result of exactly 1000 can only come
    // from the loader cutting at the fact count.
    PatchFact(&wav, 1000);
    std::ofstream(Path("short.wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));

    std::vector<int16_t> fromFile;
    std::string error;
    ASSERT_TRUE(sim::LoadAudioFile8k(Path("short.wav"), &fromFile, &error)) << error;
    EXPECT_EQ(fromFile.size(), 1000u);
    std::vector<int16_t> fromMemory;
    ASSERT_TRUE(sim::DecodeWaveMemory(wav.data(), wav.size(), &fromMemory));
    // The memory path has to apply the same cut as the file path.
    EXPECT_EQ(fromMemory, fromFile);
    // ADPCM is lossy, but it follows the signal.
    for (size_t i = 100; i < fromFile.size(); ++i) { // past the coder's start-up
        // The margin is wide for the coder's loss but well below the amplitude of 8000, so silence
        // or a shifted signal would fail.
        ASSERT_NEAR(fromFile[i], x[i], 2500) << i;
    }
}

TEST_F(AudioFileTest, PlainPcmIgnoresAZeroFact) {
    std::vector<int16_t> x = Sine(800, 500, 8000, 9000);
    Write(Path("p.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, x);
    // A writer's fact of 0 beside plain PCM must not empty the sound: add one by hand.
    std::vector<uint8_t> wav = Bytes(Path("p.wav"));
    // A whole chunk of 12 bytes: the id, a body size of 4 and a count of 0.
    const uint8_t fact[] = {'f', 'a', 'c', 't', 4, 0, 0, 0, 0, 0, 0, 0};
    size_t dataAt = 12;
    // Walks to the data chunk, because a fact placed after it is not picked up. The step adds no
    // pad byte, so the chunks ahead of data must have even sizes.
    while (std::memcmp(wav.data() + dataAt, "data", 4) != 0) {
        uint32_t size = 0;
        std::memcpy(&size, wav.data() + dataAt + 4, 4);
        dataAt += 8 + size;
    }
    wav.insert(wav.begin() + static_cast<long>(dataAt), std::begin(fact), std::end(fact));
    // The RIFF size covers everything after the first 8 bytes and has to grow with the 12 just
    // inserted.
    uint32_t riff = static_cast<uint32_t>(wav.size() - 8);
    std::memcpy(wav.data() + 4, &riff, 4);
    // 0 means a fact was found that says zero, where -1 would mean none was found. Without this
    // check the test could pass merely because the inserted chunk went unseen.
    ASSERT_EQ(sim::WaveFactSampleCount(wav.data(), wav.size()), 0);
    std::vector<int16_t> got;
    ASSERT_TRUE(sim::DecodeWaveMemory(wav.data(), wav.size(), &got));
    EXPECT_EQ(got, x);
}

TEST_F(AudioFileTest, FailuresLeaveTheOutputAlone) {
    std::ofstream(Path("junk.wav")) << "this is not a sound file at all";
    fs::create_directory(Path("folder.wav"));
    // Different ways to fail: no such file, content that is no sound, and a folder in place of a
    // file.
    const std::string paths[] = {Path("missing.wav"), Path("junk.wav"), Path("folder.wav"), ""};
    for (const std::string& p : paths) {
        // Starts with content, so that a loader which clears its output before it fails is caught.
        std::vector<int16_t> kept = {1, 2, 3};
        std::string error;
        EXPECT_FALSE(sim::LoadAudioFile8k(p, &kept, &error)) << p;
        EXPECT_EQ(kept, (std::vector<int16_t>{1, 2, 3})) << p;
        EXPECT_FALSE(error.empty()) << p;
    }
    std::vector<int16_t> kept = {4};
    // Has the RIFF and WAVE marks but no valid chunk after them, so the decoder must look further
    // than the header. sizeof also counts the closing NUL, 17 bytes in all.
    const uint8_t junk[] = "RIFF....WAVEjunk";
    EXPECT_FALSE(sim::DecodeWaveMemory(junk, sizeof junk, &kept));
    EXPECT_FALSE(sim::DecodeWaveMemory(nullptr, 0, &kept));
    EXPECT_EQ(kept, std::vector<int16_t>{4});
}

// Pushed byte by byte: g++ 12 misreads vector::insert of short ranges as out of bounds.
void Append(std::vector<uint8_t>* to, const void* from, size_t n) {
    const auto* p = static_cast<const uint8_t*>(from);
    for (size_t i = 0; i < n; ++i) {
        to->push_back(p[i]);
    }
}

// Shifts instead of copying memory, so the order is little-endian on any host: 3925264 is 0x3BE510
// and gives 10 E5 3B 00.
std::vector<uint8_t> Le(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// The id must have at least 4 characters, as exactly 4 are read; "fmt " therefore needs its blank.
std::vector<uint8_t> Chunk(const char* id, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> c;
    Append(&c, id, 4);
    Append(&c, Le(static_cast<uint32_t>(body.size())).data(), 4);
    Append(&c, body.data(), body.size());
    // The pad byte is not counted in the size field, which was written above from the body alone.
    if (body.size() % 2 == 1) {
        c.push_back(0);
    }
    return c;
}

std::vector<uint8_t> Riff(const std::vector<std::vector<uint8_t>>& chunks,
                          const char* form = "WAVE") {
    std::vector<uint8_t> w;
    // The explicit 8 takes in the four NUL bytes, which would end the text otherwise. The size
    // field stays 0, so the counts expected from these images must come out without relying on it.
    Append(&w, "RIFF\0\0\0\0", 8);
    Append(&w, form, 4);
    for (const auto& c : chunks) {
        Append(&w, c.data(), c.size());
    }
    return w;
}

TEST(WaveFact, CountFromTheChunks) {
    auto le = Le;
    auto chunk = Chunk;
    // A lambda and not a plain alias like the two above, because a function pointer would lose the
    // default for form.
    auto riff = [](const std::vector<std::vector<uint8_t>>& chunks, const char* form = "WAVE") {
        return Riff(chunks, form);
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        long long expected;
    };
    // The count is taken only from a fact chunk that comes before data and holds a full 4 bytes;
    // otherwise the answer is -1. In the LIST row the fact starts after 3 bytes and a pad, so a
    // walk that ignored padding would miss it.
    const Case cases[] = {
        {"fact after fmt",
         riff({chunk("fmt ", std::vector<uint8_t>(20)), chunk("fact", le(3925264)),
               chunk("data", {1, 2})}),
         3925264},
        {"odd chunk padded", riff({chunk("LIST", {1, 2, 3}), chunk("fact", le(77))}), 77},
        {"no fact", riff({chunk("fmt ", std::vector<uint8_t>(16)), chunk("data", {1, 2})}), -1},
        {"fact after data", riff({chunk("data", {1, 2}), chunk("fact", le(5))}), -1},
        {"short fact", riff({chunk("fact", {1, 2})}), -1},
        {"not WAVE", riff({chunk("fact", le(5))}, "AVI "), -1},
        {"truncated", std::vector<uint8_t>{'R', 'I', 'F', 'F'}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sim::WaveFactSampleCount(c.bytes.data(), c.bytes.size()), c.expected) << c.what;
    }
}

// The file has no header, so 5 bytes must give 5 samples, each equal to what UlawToLinear makes of
// its byte.
TEST_F(AudioFileTest, UlawFileDecodesByteForSample) {
    const uint8_t bytes[] = {0xFF, 0x80, 0x00, 0x7E, 0xEF};
    std::ofstream(Path("u.pcm"), std::ios::binary).write(reinterpret_cast<const char*>(bytes), 5);
    std::vector<int16_t> got;
    std::string error;
    ASSERT_TRUE(sim::LoadUlawFile(Path("u.pcm"), &got, &error));
    ASSERT_EQ(got.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(got[static_cast<size_t>(i)], sim::UlawToLinear(bytes[i]));
    }
    // A missing file must fail without touching the samples already in the vector.
    std::vector<int16_t> kept = {9};
    EXPECT_FALSE(sim::LoadUlawFile(Path("none.pcm"), &kept, &error));
    EXPECT_EQ(kept, std::vector<int16_t>{9});
}

} // namespace
