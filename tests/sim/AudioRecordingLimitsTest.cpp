// A recording that meets a full disk, or a process killed while it records: the file keeps the
// whole samples that reached it, a WAV header counts exactly those, and the length the object
// reports is what the file holds. Each case runs in a child process, under a file-size limit
// (which fails writes as a full disk does) or until it is killed.
#include "audio/AudioEngine.h"
#include "dsp/G711.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vardex/vardex.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kBlock = 160;
constexpr size_t kHeader = 44;

std::vector<int16_t> Capture(size_t n) {
    std::vector<int16_t> x(n);
    for (size_t i = 0; i < n; ++i) {
        x[i] = static_cast<int16_t>((i * 7919 + i / 3) % 60000 - 30000); // no two blocks alike
    }
    return x;
}

std::vector<uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// The samples a file holds, checked as a file of that coding: a WAV's header must count its
// data exactly, in whole samples.
std::vector<int16_t> Held(const fs::path& path, bool wave) {
    const std::vector<uint8_t> b = Bytes(path);
    std::vector<int16_t> samples;
    if (!wave) {
        samples.resize(b.size());
        sim::UlawToLinear(b.data(), samples.data(), b.size());
        return samples;
    }
    EXPECT_GE(b.size(), kHeader);
    if (b.size() < kHeader) {
        return samples;
    }
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(Le32(b, 4), b.size() - 8) << "RIFF size";
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(Le32(b, 40), b.size() - kHeader) << "data size";
    EXPECT_EQ((b.size() - kHeader) % 2, 0u) << "half a sample";
    for (size_t at = kHeader; at + 1 < b.size(); at += 2) {
        samples.push_back(static_cast<int16_t>(b[at] | b[at + 1] << 8));
    }
    return samples;
}

std::vector<int16_t> Quantised(const std::vector<int16_t>& x, bool wave) {
    if (wave) {
        return x;
    }
    std::vector<uint8_t> codes(x.size());
    sim::LinearToUlaw(x.data(), codes.data(), x.size());
    std::vector<int16_t> back(x.size());
    sim::UlawToLinear(codes.data(), back.data(), x.size());
    return back;
}

class AudioRecordingLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/probix-recording-limits-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs body in a child process with its own card channel; what it writes to the pipe
    // comes back. The child ends by itself (exit 0) or as body ends it.
    template <typename Body> std::vector<unsigned long> InChild(Body body, int* status) {
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            sim::AudioEngine engine(0);
            body(engine, fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        std::vector<unsigned long> got;
        unsigned long v = 0;
        while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) {
            got.push_back(v);
        }
        ::close(fds[0]);
        EXPECT_EQ(::waitpid(pid, status, 0), pid);
        return got;
    }

    static void Send(int fd, unsigned long v) {
        if (::write(fd, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) {
            ::_exit(20);
        }
    }

    static int Save(CVardexAudio* a, const std::string& path, bool wave) {
        std::string p = path;
        return wave ? a->SaveToWaveFile(p.data()) : a->SaveToPcmFile(p.data(), 1);
    }

    static void Push(sim::AudioEngine& engine, const std::vector<int16_t>& x) {
        for (size_t at = 0; at < x.size(); at += kBlock) {
            engine.PushCapture(x.data() + at, kBlock);
        }
    }

    fs::path m_dir;
};

// A minute of capture against a limit that takes a few seconds of it. An odd limit falls in a
// sample's middle; 64 KiB in a µ-law block's middle and, past the WAV's header, in a 16-bit
// block's.
TEST_F(AudioRecordingLimitsTest, AFullFileEndsTheRecordingWithATrueHeaderAndLength) {
    struct Case {
        const char* name;
        bool wave;
        rlim_t limit;
        size_t samples; // that fit
    };
    const Case cases[] = {
        {"rec.wav", true, 65536, (65536 - kHeader) / 2},
        {"odd.wav", true, 65535, (65535 - kHeader) / 2},
        {"rec.pcm", false, 65536, 65536},
    };
    const std::vector<int16_t> minute = Capture(60 * 8000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = m_dir / c.name;
        int status = 0;
        const std::vector<unsigned long> got = InChild(
            [&](sim::AudioEngine& engine, int out) {
                ::signal(SIGXFSZ, SIG_IGN);
                CVardexAudio* a = engine.Object();
                Send(out, static_cast<unsigned long>(Save(a, path, c.wave)));
                Send(out, static_cast<unsigned long>(a->RecStart()));
                rlimit limit{};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                const rlimit small{c.limit, limit.rlim_max};
                ::setrlimit(RLIMIT_FSIZE, &small);
                Push(engine, minute);
                Send(out, a->GetRecLength());
                // Room again: the recording that ended stays ended.
                ::setrlimit(RLIMIT_FSIZE, &limit);
                Push(engine, Capture(10 * kBlock));
                Send(out, a->GetRecLength());
                Send(out, engine.Idle() ? 1 : 0);
                Send(out, static_cast<unsigned long>(a->RecStop()));
            },
            &status);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_EQ(got.size(), 6u);
        EXPECT_EQ(got[0], 1u) << "save";
        EXPECT_EQ(got[1], 1u) << "RecStart";
        EXPECT_EQ(got[2], c.samples) << "length at the limit";
        EXPECT_EQ(got[3], c.samples) << "length once there is room";
        EXPECT_EQ(got[4], 1u) << "the channel still records";
        EXPECT_EQ(got[5], 0u) << "RecStop found a recording";
        const std::vector<int16_t> held = Held(path, c.wave);
        ASSERT_EQ(held.size(), c.samples);
        const std::vector<int16_t> sent(minute.begin(),
                                        minute.begin() + static_cast<std::ptrdiff_t>(c.samples));
        EXPECT_EQ(held, Quantised(sent, c.wave));
    }
}

// A WAV whose header does not fit is refused, as a file that cannot be made, and left empty
// rather than holding part of a header.
TEST_F(AudioRecordingLimitsTest, AWaveHeaderThatDoesNotFitRefusesTheSave) {
    const fs::path path = m_dir / "tiny.wav";
    int status = 0;
    const std::vector<unsigned long> got = InChild(
        [&](sim::AudioEngine& engine, int out) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit small{kHeader - 4, limit.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &small);
            CVardexAudio* a = engine.Object();
            Send(out, static_cast<unsigned long>(Save(a, path, true)));
            Send(out, static_cast<unsigned long>(a->RecStart()));
        },
        &status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(got, (std::vector<unsigned long>{0, 0})) << "SaveToWaveFile, RecStart";
    EXPECT_EQ(fs::file_size(path), 0u);
}

// Killed between two blocks, the process leaves every block it wrote, counted by the header.
TEST_F(AudioRecordingLimitsTest, AKilledRecordingKeepsItsBlocksAndATrueHeader) {
    const fs::path path = m_dir / "killed.wav";
    const std::vector<int16_t> x = Capture(7 * kBlock);
    int status = 0;
    InChild(
        [&](sim::AudioEngine& engine, int) {
            CVardexAudio* a = engine.Object();
            if (Save(a, path, true) != 1 || a->RecStart() != 1) {
                ::_exit(10);
            }
            Push(engine, x);
            ::raise(SIGKILL);
        },
        &status);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_EQ(Held(path, true), x);
}

} // namespace
