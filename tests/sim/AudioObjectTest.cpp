/*
 * Drives a channel's audio object through its public calls and plays the card's part itself,
 * pulling playback blocks and pushing capture blocks through the engine. Loaded sounds, relayed
 * blocks and the echo test come out of Pull, which is compared with samples decoded by the same
 * µ-law routines; recordings go in through Push and are read back from disk. The fixture gives a
 * test a fresh scratch folder and engine, and the object pointer comes from that engine, so it is
 * good only while the engine lives. Order matters throughout: a sound is loaded before it plays,
 * and a file is saved to before RecStart.
 */
#include "audio/AudioChannel.h"
#include "audio/AudioEngine.h"
#include "dsp/G711.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>
#include <vardex/vardex.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

namespace {

namespace fs = std::filesystem;
// Samples in one block; at the 8 kHz the channel runs at, 160 samples are 20 ms.
constexpr int kBlock = 160;

// Byte n is 0x80 + n % 100, so the values run from 0x80 to 0xE3 and start over at byte 100. None
// of them is 0x7F or 0xFF, the two µ-law codes for zero, so a decoded ramp holds no zero sample
// and a 0 in the output means silence, not sound.
std::vector<uint8_t> Ramp(size_t n) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<uint8_t>(0x80 + i % 100); // loud and non-silent
    }
    return bytes;
}

// One µ-law byte becomes one 16-bit sample, so lengths and positions count the same in bytes and
// in samples.
std::vector<int16_t> Decoded(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> x(bytes.size());
    sim::UlawToLinear(bytes.data(), x.data(), bytes.size());
    return x;
}

// A file that can't be opened reads as an empty vector, so a comparison with expected bytes then
// fails by itself.
std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The engine owns the state behind the object pointer: once m_engine is reset, the pointer must
// not be used again.
class AudioObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/probix-audio-object-XXXXXX";
        // mkdtemp writes the folder's name over the X's, so the pattern has to be a writable array
        // and not a string literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_engine = std::make_unique<sim::AudioEngine>(3);
        a = m_engine->Object();
    }
    void TearDown() override {
        // The engine goes first because closing it finalises a recording still in progress, and
        // that file lies in the folder removed next.
        m_engine.reset();
        fs::remove_all(m_dir);
    }

    std::string Path(const char* name) const { return (m_dir / name).string(); }

    std::string WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return Path(name);
    }

    // The call gets a mutable copy of the path, as the other three helpers do, so the caller's
    // const string stays untouched. Coding 1 is the value that the load accepts; tests pass others
    // to see them refused.
    int LoadPcm(const std::string& path, unsigned char coding = 1) {
        std::string p = path;
        return a->LoadPcmFile(p.data(), coding);
    }
    int LoadWave(const std::string& path) {
        std::string p = path;
        return a->LoadWaveFile(p.data());
    }
    int SavePcm(const std::string& path, unsigned char coding = 1) {
        std::string p = path;
        return a->SaveToPcmFile(p.data(), coding);
    }
    int SaveWave(const std::string& path) {
        std::string p = path;
        return a->SaveToWaveFile(p.data());
    }

    // PullPlayback adds to what the block already holds, so the buffer starts as zeros and what
    // comes back is the channel's playback alone.
    std::vector<int16_t> Pull(int blocks) {
        std::vector<int16_t> out(static_cast<size_t>(blocks) * kBlock, 0);
        for (int b = 0; b < blocks; ++b) {
            m_engine->PullPlayback(out.data() + b * kBlock, kBlock);
        }
        return out;
    }

    // Cuts the samples into blocks as the card would deliver them; the last may be shorter, so 200
    // samples would go in as 160 and then 40.
    void Push(const std::vector<int16_t>& samples) {
        for (size_t i = 0; i < samples.size(); i += kBlock) {
            m_engine->PushCapture(samples.data() + i,
                                  static_cast<int>(std::min<size_t>(kBlock, samples.size() - i)));
        }
    }

    // The seed shifts both the phase and the level, so tones with different seeds differ and a
    // block recorded by mistake shows up in a comparison.
    static std::vector<int16_t> Tone(int n, int seed) {
        std::vector<int16_t> x(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            x[static_cast<size_t>(i)] =
                static_cast<int16_t>(9000 * std::sin(0.05 * (i + seed)) + seed);
        }
        return x;
    }

    // Returns the frame count that libsndfile finds, or -1 when it can't open the file as sound.
    // It works on a recording still being written, which is how the tests check that the header is
    // valid before the close. Pass null for samples when only the count matters.
    static sf_count_t WaveFrames(const std::string& path, std::vector<int16_t>* samples) {
        SF_INFO info{};
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        if (f == nullptr) {
            return -1;
        }
        if (samples != nullptr) {
            samples->resize(static_cast<size_t>(info.frames));
            sf_readf_short(f, samples->data(), info.frames);
        }
        sf_close(f);
        return info.frames;
    }

    fs::path m_dir;
    std::unique_ptr<sim::AudioEngine> m_engine;
    CVardexAudio* a = nullptr;
};

TEST_F(AudioObjectTest, EngineAndObjectFindEachOther) {
    EXPECT_EQ(sim::AudioEngine::Of(a), m_engine.get());
    EXPECT_EQ(m_engine->Channel(), 3);
    // A second engine alive at the same time shows that Of finds the engine belonging to the given
    // object, not just the latest one made.
    sim::AudioEngine other(4);
    EXPECT_NE(other.Object(), a);
    EXPECT_EQ(sim::AudioEngine::Of(other.Object()), &other);
    EXPECT_EQ(sim::AudioEngine::Of(nullptr), nullptr);
}

// With no sound, even a seek to 0 fails, although 0 equals the length.
TEST_F(AudioObjectTest, NothingLoaded) {
    EXPECT_EQ(a->GetLength(), 0u);
    EXPECT_EQ(a->GetCurPos(), 0u);
    EXPECT_EQ(a->Play(), 0);
    EXPECT_EQ(a->SeekTo(0), 0);
    EXPECT_FALSE(m_engine->Playing());
    for (int16_t s : Pull(2)) {
        ASSERT_EQ(s, 0);
    }
}

TEST_F(AudioObjectTest, PlaysFromThePositionAndStopsAtTheEnd) {
    std::vector<uint8_t> bytes = Ramp(400);
    ASSERT_EQ(LoadPcm(WriteFile("a.pcm", bytes)), 1);
    EXPECT_EQ(a->GetLength(), 400u);
    EXPECT_EQ(a->GetCurPos(), 0u);
    for (int16_t s : Pull(1)) {
        ASSERT_EQ(s, 0); // loading does not start playback
    }
    EXPECT_EQ(a->Play(), 1);
    std::vector<int16_t> out = Pull(1);
    EXPECT_EQ(a->GetCurPos(), 160u);
    // The 400 samples end inside the third block: 160 and 160, then 80 of sound and 80 of silence.
    // The position stops at 400 and does not count the silence.
    std::vector<int16_t> rest = Pull(2);
    out.insert(out.end(), rest.begin(), rest.end());
    EXPECT_EQ(a->GetCurPos(), 400u);
    EXPECT_FALSE(m_engine->Playing());
    std::vector<int16_t> expected = Decoded(bytes);
    expected.resize(480, 0); // silence after the end
    EXPECT_EQ(out, expected);

    // Played to the end, Play starts again from the beginning.
    EXPECT_EQ(a->Play(), 1);
    Pull(1);
    EXPECT_EQ(a->GetCurPos(), 160u);
}

TEST_F(AudioObjectTest, PauseKeepsThePositionStopRewinds) {
    ASSERT_EQ(LoadPcm(WriteFile("a.pcm", Ramp(1000))), 1);
    a->Play();
    Pull(2);
    EXPECT_EQ(a->Pause(), 1);
    // These two blocks are pulled while paused, so the position has to stay at 320; the next Play
    // goes on from there to 480.
    Pull(2);
    EXPECT_EQ(a->GetCurPos(), 320u);
    a->Play();
    Pull(1);
    EXPECT_EQ(a->GetCurPos(), 480u);
    EXPECT_EQ(a->Stop(), 1);
    EXPECT_EQ(a->GetCurPos(), 0u);
    EXPECT_FALSE(m_engine->Playing());
    Pull(1);
    EXPECT_EQ(a->GetCurPos(), 0u);
}

TEST_F(AudioObjectTest, SeekClampsToTheLength) {
    ASSERT_EQ(LoadPcm(WriteFile("a.pcm", Ramp(400))), 1);
    struct Case {
        unsigned long to;
        int result;
        unsigned long pos;
    };
    // A seek to exactly the length succeeds and puts the position at the end. Beyond it the call
    // returns 0 and the position reads 400; ~0ul is the largest value the parameter can take.
    const Case cases[] = {{250, 1, 250}, {0, 1, 0}, {400, 1, 400}, {401, 0, 400}, {~0ul, 0, 400}};
    for (const Case& c : cases) {
        EXPECT_EQ(a->SeekTo(c.to), c.result) << c.to;
        EXPECT_EQ(a->GetCurPos(), c.pos) << c.to;
    }
    // Playing from a seek takes the samples from there.
    a->SeekTo(390);
    a->Play();
    std::vector<int16_t> out = Pull(1);
    std::vector<int16_t> all = Decoded(Ramp(400));
    // From 390 only 10 samples are left, so out[0] to out[9] are the ramp's tail and out[10] is
    // the first silent one.
    EXPECT_TRUE(std::equal(all.begin() + 390, all.end(), out.begin()));
    EXPECT_EQ(out[10], 0);
    EXPECT_EQ(a->GetCurPos(), 400u);
}

TEST_F(AudioObjectTest, FailedLoadKeepsTheSoundItsPositionAndPlayback) {
    ASSERT_EQ(LoadPcm(WriteFile("good.pcm", Ramp(1000))), 1);
    // No block is pulled after this Play, so the position stays at 100 unless one of the failing
    // loads moves it.
    a->SeekTo(100);
    a->Play();
    std::string empty = WriteFile("empty.pcm", {});
    std::string junk = WriteFile("junk.wav", {'n', 'o', 'p', 'e'});
    fs::create_directory(Path("dir.pcm"));
    struct Case {
        const char* what;
        std::function<int()> load;
    };
    // The two coding cases name a file that loads well with coding 1, so the coding alone can be
    // what fails them. An empty file counts as a failure too, not as a sound of length 0.
    const Case cases[] = {
        {"missing pcm", [&] { return LoadPcm(Path("missing.pcm")); }},
        {"folder", [&] { return LoadPcm(Path("dir.pcm")); }},
        {"empty pcm", [&] { return LoadPcm(empty); }},
        {"coding 0", [&] { return LoadPcm(Path("good.pcm"), 0); }},
        {"coding 2", [&] { return LoadPcm(Path("good.pcm"), 2); }},
        {"null path", [&] { return a->LoadPcmFile(nullptr, 1); }},
        {"missing wav", [&] { return LoadWave(Path("missing.wav")); }},
        {"junk wav", [&] { return LoadWave(junk); }},
        {"null wav", [&] { return a->LoadWaveFile(nullptr); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.load(), 0) << c.what;
        EXPECT_EQ(a->GetLength(), 1000u) << c.what;
        EXPECT_EQ(a->GetCurPos(), 100u) << c.what;
        EXPECT_TRUE(m_engine->Playing()) << c.what;
    }
}

TEST_F(AudioObjectTest, SuccessfulLoadStopsAndRewinds) {
    ASSERT_EQ(LoadPcm(WriteFile("a.pcm", Ramp(1000))), 1);
    a->Play();
    Pull(2);
    SF_INFO info{};
    info.samplerate = 16000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(Path("b.wav").c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<int16_t> second = Tone(16000, 0);
    sf_write_short(f, second.data(), 16000);
    sf_close(f);
    ASSERT_EQ(LoadWave(Path("b.wav")), 1);
    // One second at 16 kHz becomes one second at 8 kHz, so 16000 samples turn into about 8000; the
    // margin of 2 leaves room for rounding at the ends of the rate conversion.
    EXPECT_NEAR(static_cast<double>(a->GetLength()), 8000, 2);
    EXPECT_EQ(a->GetCurPos(), 0u);
    EXPECT_FALSE(m_engine->Playing());
}

// The entries point into the two vectors and the table points to the entries, so the vectors must
// not be resized once the entries are filled in, and the struct must stay in place while the
// module is in use.
struct ClipResources {
    std::vector<uint8_t> pcm;
    std::vector<uint8_t> wave;
    VardexResource entries[3];
    VardexResourceTable table;
};

TEST_F(AudioObjectTest, ResourcesLoadThroughTheModuleTable) {
    // The WAVE clip in its real coding: IMA ADPCM whose fact counts fewer samples than the
    // padded last block holds.
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM;
    SNDFILE* f = sf_open(Path("clip.wav").c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<int16_t> tone = Tone(1200, 5);
    sf_write_short(f, tone.data(), 1200);
    sf_close(f);
    ClipResources clips;
    clips.pcm = Ramp(2000);
    clips.wave = Bytes(Path("clip.wav"));
    // Walks the RIFF chunks, starting after the 12-byte file header. Each chunk has a 4-byte name,
    // a 4-byte size and its data, padded to an even length: a chunk of size 5 moves pos by 8 + 5 +
    // 1 = 14. The loop condition keeps 12 bytes readable, enough for the name, the size and the
    // count that is overwritten in a fact chunk.
    for (size_t pos = 12; pos + 12 <= clips.wave.size();) {
        uint32_t size = 0;
        std::memcpy(&size, clips.wave.data() + pos + 4, 4);
        if (std::memcmp(clips.wave.data() + pos, "fact", 4) == 0) {
            uint32_t count = 1200;
            std::memcpy(clips.wave.data() + pos + 8, &count, 4);
        }
        pos += 8 + size + (size & 1);
    }
    // The ICON entry is the start of the PCM clip, so it is found by type and id but is no valid
    // WAVE file.
    clips.entries[0] = {"ICON", 128, clips.pcm.data(), 10};
    clips.entries[1] = {"PCM", 134, clips.pcm.data(), clips.pcm.size()};
    clips.entries[2] = {"WAVE", 136, clips.wave.data(), clips.wave.size()};
    clips.table = {clips.entries, 3};
    HINSTANCE module = &clips.table;

    char pcmType[] = "PCM";
    char pcmLower[] = "pcm";
    char waveType[] = "WAVE";
    char iconType[] = "ICON";
    struct Case {
        const char* what;
        std::function<int()> load;
        int result;
        unsigned long length; // after the call
    };
    // The rows run in order on one object, so the length column carries over. Row two leaves 1200,
    // which makes the 2000 in row three proof of a new load, and the failing rows after it must
    // leave that 2000 alone. Type and id have to match together: 136 exists, but not under PCM.
    const Case cases[] = {
        {"PCM 134", [&] { return a->LoadPcmResource(module, 134, 1, pcmType); }, 1, 2000},
        {"WAVE 136", [&] { return a->LoadWaveResource(module, 136, waveType); }, 1, 1200},
        {"pcm in lower case", [&] { return a->LoadPcmResource(module, 134, 1, pcmLower); }, 1,
         2000},
        {"unknown id", [&] { return a->LoadWaveResource(module, 137, waveType); }, 0, 2000},
        {"wrong type", [&] { return a->LoadPcmResource(module, 136, 1, pcmType); }, 0, 2000},
        {"not a sound", [&] { return a->LoadWaveResource(module, 128, iconType); }, 0, 2000},
        {"coding 2", [&] { return a->LoadPcmResource(module, 134, 2, pcmType); }, 0, 2000},
        {"no module", [&] { return a->LoadPcmResource(nullptr, 134, 1, pcmType); }, 0, 2000},
        {"no type", [&] { return a->LoadWaveResource(module, 136, nullptr); }, 0, 2000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.load(), c.result) << c.what;
        EXPECT_EQ(a->GetLength(), c.length) << c.what;
    }
    // The last load that succeeded was the PCM clip, so that is what must play after all the
    // failures.
    a->Play();
    std::vector<int16_t> pcm = Decoded(clips.pcm);
    EXPECT_EQ(Pull(1), std::vector<int16_t>(pcm.begin(), pcm.begin() + kBlock));
}

TEST_F(AudioObjectTest, PcmRecordingIsWrittenAsItGoes) {
    ASSERT_EQ(SavePcm(Path("rec.pcm")), 1);
    EXPECT_TRUE(fs::exists(Path("rec.pcm")));
    std::vector<int16_t> before = Tone(kBlock, 1);
    Push(before); // prepared but not started: not recorded
    EXPECT_EQ(a->GetRecLength(), 0u);
    ASSERT_EQ(a->RecStart(), 1);
    std::vector<int16_t> x = Tone(3 * kBlock, 2);
    Push(x);
    EXPECT_EQ(a->GetRecLength(), 480u);
    EXPECT_EQ(fs::file_size(Path("rec.pcm")), 480u); // on disk before the stop
    EXPECT_EQ(a->RecStop(), 1);
    Push(Tone(kBlock, 3));
    EXPECT_EQ(a->GetRecLength(), 480u);
    // The recording is µ-law at one byte a sample, so 480 samples make 480 bytes, and the block
    // pushed before RecStart and the one after RecStop must both be missing.
    std::vector<uint8_t> expected(480);
    sim::LinearToUlaw(x.data(), expected.data(), 480);
    EXPECT_EQ(Bytes(Path("rec.pcm")), expected);
    EXPECT_EQ(a->RecStart(), 0); // the file was closed: a new save comes first
}

TEST_F(AudioObjectTest, WaveRecordingKeepsAValidHeaderAndIsFinalisedOnClose) {
    ASSERT_EQ(SaveWave(Path("rec.wav")), 1);
    ASSERT_EQ(a->RecStart(), 1);
    std::vector<int16_t> x = Tone(2 * kBlock, 4);
    Push(x);
    // A crash now would leave a readable file holding every block so far.
    EXPECT_EQ(WaveFrames(Path("rec.wav"), nullptr), 320);
    std::vector<int16_t> y = Tone(kBlock, 9);
    Push(y);
    x.insert(x.end(), y.begin(), y.end());
    // The object pointer is dead after this, so the rest of the test looks only at the file.
    // TearDown resets the engine again, which does nothing on an empty pointer.
    m_engine.reset(); // the card closes while recording
    std::vector<int16_t> back;
    EXPECT_EQ(WaveFrames(Path("rec.wav"), &back), 480);
    // The WAV holds 16-bit samples, so they come back exactly, with no µ-law rounding to allow
    // for.
    EXPECT_EQ(back, x);
}

TEST_F(AudioObjectTest, NewSaveFinalisesTheLastRecording) {
    ASSERT_EQ(SaveWave(Path("one.wav")), 1);
    a->RecStart();
    Push(Tone(kBlock, 1));
    // Saving to a new file ends the running recording and sets the length back to 0, but does not
    // start the new one: that takes its own RecStart.
    ASSERT_EQ(SavePcm(Path("two.pcm")), 1);
    EXPECT_EQ(a->GetRecLength(), 0u);
    Push(Tone(kBlock, 2)); // not started on the new file yet
    EXPECT_EQ(WaveFrames(Path("one.wav"), nullptr), 160);
    EXPECT_EQ(fs::file_size(Path("two.pcm")), 0u);
}

TEST_F(AudioObjectTest, UnwritablePathsAreRefused) {
    fs::create_directory(Path("folder"));
    const std::string paths[] = {Path("no/such/dir/rec.pcm"), Path("folder"), ""};
    for (const std::string& p : paths) {
        EXPECT_EQ(SavePcm(p), 0) << p;
        EXPECT_EQ(SaveWave(p), 0) << p;
        EXPECT_EQ(a->RecStart(), 0) << p;
    }
    EXPECT_EQ(a->SaveToPcmFile(nullptr, 1), 0);
    EXPECT_EQ(a->SaveToWaveFile(nullptr), 0);
    // A refused coding must be noticed before the file is made, so no empty file is left behind.
    EXPECT_EQ(SavePcm(Path("coded.pcm"), 0), 0);
    EXPECT_FALSE(fs::exists(Path("coded.pcm")));
    Push(Tone(kBlock, 1));
    EXPECT_EQ(a->GetRecLength(), 0u);
}

TEST_F(AudioObjectTest, DashIsAnOrdinaryFileName) {
    // libsndfile takes the name "-" for standard input or output, so the name has to reach the
    // object bare, which needs the scratch folder as the current one. That setting is shared by
    // the whole process, so it is put back before the first check. WaveFrames then gets the full
    // path, which has no special meaning.
    fs::path cwd = fs::current_path();
    fs::current_path(m_dir);
    int saved = SaveWave("-");
    a->RecStart();
    Push(Tone(kBlock, 1));
    a->RecStop();
    fs::current_path(cwd);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(WaveFrames(Path("-"), nullptr), 160);
}

TEST_F(AudioObjectTest, EchoTestReturnsTheCaptureAfterHalfASecond) {
    EXPECT_EQ(a->EchoStart(), 1);
    std::vector<int16_t> out;
    // One block goes in before one comes out, so input and output indexes line up and the sample
    // put in at 7 must return at the delay plus 7. Thirty blocks are 4800 samples, or 600 ms,
    // enough to cover the half second.
    for (int b = 0; b < 30; ++b) {
        std::vector<int16_t> block(kBlock, 0);
        if (b == 0) {
            block[7] = 12345;
        }
        Push(block);
        std::vector<int16_t> o = Pull(1);
        out.insert(out.end(), o.begin(), o.end());
    }
    auto it = std::find(out.begin(), out.end(), 12345);
    ASSERT_NE(it, out.end());
    EXPECT_EQ(it - out.begin(), sim::kEchoDelaySamples + 7);
    // Exactly one sample that is not zero means the echo comes back once, with nothing added
    // around it.
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](int16_t s) { return s != 0; }), 1);

    // Stopping drops what was still on its way.
    Push(std::vector<int16_t>(kBlock, 500));
    EXPECT_EQ(a->EchoStop(), 1);
    for (int16_t s : Pull(30)) {
        ASSERT_EQ(s, 0);
    }
}

// Forty blocks are 800 ms, longer than the echo delay, so a delayed leak would show as well as a
// direct one.
TEST_F(AudioObjectTest, WithoutTheEchoTestCaptureNeverComesBack) {
    for (int b = 0; b < 40; ++b) {
        Push(std::vector<int16_t>(kBlock, 700));
        for (int16_t s : Pull(1)) {
            ASSERT_EQ(s, 0);
        }
    }
}

TEST_F(AudioObjectTest, RelayedBlocksQueueUpToALimit) {
    std::vector<std::vector<uint8_t>> blocks;
    // Each block is filled with its own byte value, so the output shows the order they were queued
    // in. The one beyond the limit is there to be refused.
    for (int i = 0; i < sim::kPutQueueBlocks + 1; ++i) {
        blocks.emplace_back(kBlock, static_cast<uint8_t>(0x90 + i));
    }
    for (int i = 0; i < sim::kPutQueueBlocks; ++i) {
        EXPECT_EQ(a->PutPcmData(blocks[static_cast<size_t>(i)].data(), kBlock, 1), 1) << i;
    }
    EXPECT_EQ(a->PutPcmData(blocks.back().data(), kBlock, 1), 0); // full: nothing queued
    for (int i = 0; i < sim::kPutQueueBlocks; ++i) {
        std::vector<int16_t> out = Pull(1);
        EXPECT_EQ(out, Decoded(blocks[static_cast<size_t>(i)])) << i;
    }
    for (int16_t s : Pull(1)) {
        ASSERT_EQ(s, 0);
    }
    std::vector<uint8_t> block(kBlock, 0x90);
    // Pulling the blocks freed their places, so a put succeeds again; the calls after it fail for
    // their arguments, not for lack of room.
    EXPECT_EQ(a->PutPcmData(block.data(), kBlock, 1), 1); // room again
    EXPECT_EQ(a->PutPcmData(block.data(), kBlock, 0), 0);
    EXPECT_EQ(a->PutPcmData(block.data(), kBlock, 2), 0);
    EXPECT_EQ(a->PutPcmData(nullptr, kBlock, 1), 0);
    EXPECT_EQ(a->PutPcmData(block.data(), 0, 1), 0);
}

TEST_F(AudioObjectTest, PlaybackIsMixedIntoTheBlockWithSaturation) {
    std::vector<uint8_t> loud(kBlock, 0x80); // +32124
    a->PutPcmData(loud.data(), kBlock, 1);
    ASSERT_EQ(LoadPcm(WriteFile("a.pcm", loud)), 1);
    a->Play();
    std::vector<int16_t> out(kBlock, -100);
    m_engine->PullPlayback(out.data(), kBlock);
    // The sum is -100 + 32124 + 32124 = 64148, which is held at 32767 instead of wrapping round.
    // The limit applies to the whole sum: limiting the two sounds first and then adding -100 would
    // give 32667.
    for (int16_t s : out) {
        ASSERT_EQ(s, 32767);
    }
    std::vector<int16_t> quiet(kBlock, 1000);
    m_engine->PullPlayback(quiet.data(), kBlock);
    for (int16_t s : quiet) {
        ASSERT_EQ(s, 1000); // nothing left to add
    }
}

TEST_F(AudioObjectTest, ResetKeepsOnlyTheLoadedSound) {
    ASSERT_EQ(LoadPcm(WriteFile("a.pcm", Ramp(1000))), 1);
    a->Play();
    Pull(1);
    std::vector<uint8_t> block(kBlock, 0x90);
    // Queued after the pull, so this block is still waiting when Reset comes and has to be
    // dropped.
    a->PutPcmData(block.data(), kBlock, 1);
    a->EchoStart();
    ASSERT_EQ(SaveWave(Path("r.wav")), 1);
    a->RecStart();
    Push(Tone(kBlock, 1));
    m_engine->Reset();
    EXPECT_FALSE(m_engine->Playing());
    EXPECT_EQ(a->GetLength(), 1000u);
    EXPECT_EQ(a->GetCurPos(), 0u);
    // Thirty blocks outlast the echo delay, so this catches a queued block, a sound still playing
    // and an echo still running. The pushes also show that the recording has ended, as r.wav must
    // keep just its first 160 samples.
    for (int b = 0; b < 30; ++b) {
        Push(std::vector<int16_t>(kBlock, 300));
        for (int16_t s : Pull(1)) {
            ASSERT_EQ(s, 0) << b;
        }
    }
    EXPECT_EQ(WaveFrames(Path("r.wav"), nullptr), 160);
    EXPECT_EQ(a->RecStart(), 0);
}

TEST_F(AudioObjectTest, CallsAreListedOldestFirst) {
    std::string path = WriteFile("a.pcm", Ramp(10));
    LoadPcm(path);
    a->Play();
    a->GetLength();
    a->GetCurPos();
    a->GetRecLength();
    std::vector<uint8_t> block(kBlock, 0xFF);
    for (int i = 0; i < 5; ++i) {
        a->PutPcmData(block.data(), kBlock, 1);
        Pull(1);
    }
    a->Pause();
    a->PutPcmData(block.data(), kBlock, 1);
    a->Stop();
    a->SeekTo(3);
    a->EchoStart();
    a->EchoStop();
    // The three Get calls are not listed, and the five puts in a row count as one entry even with
    // blocks pulled between them. The put after Pause is listed again because another call came
    // before it.
    const std::vector<std::string> expected = {"LoadPcmFile", "Play",       "PutPcmData",
                                               "Pause",       "PutPcmData", "Stop",
                                               "SeekTo",      "EchoStart",  "EchoStop"};
    EXPECT_EQ(m_engine->Calls(), expected);
}

// Past the calls it keeps, the list holds the newest, oldest first.
TEST_F(AudioObjectTest, CallsKeepTheNewestOldestFirst) {
    // No name follows itself in this cycle, so the merging of repeated calls can't shorten the
    // list. No sound is loaded, so SeekTo fails here, yet it must be listed all the same.
    const std::vector<std::string> names = {"Pause", "Stop", "SeekTo"};
    // Enough calls to fill the list twice over and 5 more.
    constexpr size_t kCalls = 2 * sim::AudioChannel::kCallsKept + 5;
    for (size_t i = 0; i < kCalls; ++i) {
        switch (i % names.size()) {
        case 0:
            a->Pause();
            break;
        case 1:
            a->Stop();
            break;
        default:
            a->SeekTo(0);
            break;
        }
    }
    const std::vector<std::string> calls = m_engine->Calls();
    ASSERT_EQ(calls.size(), sim::AudioChannel::kCallsKept);
    // Index of the oldest call still kept. If 64 were kept, there would be 133 calls and first
    // would be 69; 69 % 3 is 0, so the list would begin with Pause.
    const size_t first = kCalls - calls.size();
    for (size_t j = 0; j < calls.size(); ++j) {
        ASSERT_EQ(calls[j], names[(first + j) % names.size()]) << "entry " << j;
    }
}

// The window's thread loads, seeks and plays while the card's thread pulls blocks.
TEST_F(AudioObjectTest, MembersAndBlocksRunOnTwoThreads) {
    std::string shortFile = WriteFile("s.pcm", Ramp(300));
    std::string longFile = WriteFile("l.pcm", Ramp(5000));
    std::atomic<bool> done{false};
    std::thread card([&] {
        while (!done) {
            std::vector<int16_t> out(kBlock, 0);
            m_engine->PullPlayback(out.data(), kBlock);
            m_engine->PushCapture(out.data(), kBlock);
        }
    });
    std::vector<uint8_t> block(kBlock, 0x90);
    // The results of these calls are ignored because they depend on timing: the queue may be full,
    // and a seek may lie past the end of the short sound. The checks in the loop must not return
    // early, since destroying a thread that has not been joined ends the process.
    for (int i = 0; i < 300; ++i) {
        LoadPcm(i % 2 == 0 ? shortFile : longFile);
        a->Play();
        a->SeekTo(static_cast<unsigned long>(i * 17));
        a->PutPcmData(block.data(), kBlock, 1);
        if (i % 50 == 0) {
            a->EchoStart();
            SaveWave(Path("t.wav"));
            a->RecStart();
        }
        unsigned long length = a->GetLength();
        unsigned long pos = a->GetCurPos();
        // A load must swap the sound in whole, so the length is one file's or the other's and
        // nothing between.
        EXPECT_TRUE(length == 300 || length == 5000);
        EXPECT_LE(pos, 5000u);
    }
    done = true;
    // After the join no more blocks arrive, so RecStop closes the file with nobody else writing
    // and it can be read back.
    card.join();
    a->RecStop();
    EXPECT_GE(WaveFrames(Path("t.wav"), nullptr), 0);
}

} // namespace
