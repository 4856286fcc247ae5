// The audio panel on the simulated card given FIFOs to play and to record: the window's thread
// goes on at once, down the path of a missing or unwritable file.
#include "BenchScriptFixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Past its deadline, opens and closes each FIFO again and again, which lets an open()
// blocked on one go on: a console that hangs there then ends its run late instead of never,
// and the release says it had to.
class FifoRelease {
public:
    FifoRelease(std::vector<std::string> fifos, std::chrono::milliseconds deadline)
        : m_fifos(std::move(fifos)), m_thread([this, deadline] { Run(deadline); }) {}
    ~FifoRelease() {
        m_stop = true;
        m_thread.join();
    }
    // Whether the deadline passed with the run still going.
    bool Released() const { return m_released; }

private:
    void Run(std::chrono::milliseconds deadline) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (!m_stop) {
            std::this_thread::sleep_for(20ms);
            if (std::chrono::steady_clock::now() < until) {
                continue;
            }
            m_released = true;
            for (const std::string& fifo : m_fifos) {
                const int fd = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
                if (fd >= 0) {
                    close(fd);
                }
            }
        }
    }

    std::vector<std::string> m_fifos;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

class ScriptAudioPathsTest : public ScriptBenchTest {
protected:
    void SetUp() override {
        ScriptBenchTest::SetUp();
        // A recorder that got a FIFO after all would be killed by its first block.
        m_pipeHandler = std::signal(SIGPIPE, SIG_IGN);
    }
    void TearDown() override {
        std::signal(SIGPIPE, m_pipeHandler);
        ScriptBenchTest::TearDown();
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    void (*m_pipeHandler)(int) = SIG_DFL;
};

// Channel 1 plays a sound of 2 s first; neither failed load replaces it, and neither failed
// save is followed by RecStart.
constexpr char kScript[] = R"(click 1046
wait 1s
click-row 1
type 1040 "DIR/good.pcm"
focus 1017
expect text 1038 "Len 0:02"
type 1040 "PLAY_PCM"
focus 1017
expect audio 1 LoadPcmFile
expect text 1038 "Len 0:02"
type 1040 "PLAY_WAV"
focus 1017
expect audio 1 LoadWaveFile
wait 1s
expect text 1038 "Len 0:02"
type 1017 "REC_PCM"
click 1020
expect audio 1 SaveToPcmFile
type 1017 "REC_WAV"
click 1020
expect audio 1 SaveToWaveFile
)";

TEST_F(ScriptAudioPathsTest, FifosTakeThePathOfAMissingFileAtOnce) {
    std::ofstream(Path("good.pcm"), std::ios::binary) << std::string(16000, '\x90');
    // Far past any slow host's run: only a console that waits on a FIFO reaches it.
    constexpr auto kDeadline = 60s;
    struct Case {
        const char* what;
        bool fifos;
        const char* recFolder; // a missing file to record into is made: a missing folder is not
    };
    for (const Case& c : {Case{"missing", false, "none/"}, Case{"fifo", true, ""}}) {
        SCOPED_TRACE(c.what);
        const std::string tag = c.what;
        const std::vector<std::string> paths = {Path("play-" + tag + ".pcm"),
                                                Path("play-" + tag + ".wav"),
                                                Path(c.recFolder + ("rec-" + tag) + ".pcm"),
                                                Path(c.recFolder + ("rec-" + tag) + ".wav")};
        if (c.fifos) {
            for (const std::string& p : paths) {
                ASSERT_EQ(mkfifo(p.c_str(), 0644), 0) << p;
            }
        }
        std::string text = Replaced(kScript, "DIR", m_dir.string());
        text = Replaced(text, "PLAY_PCM", paths[0]);
        text = Replaced(text, "PLAY_WAV", paths[1]);
        text = Replaced(text, "REC_PCM", paths[2]);
        text = Replaced(text, "REC_WAV", paths[3]);

        ScriptRunResult run;
        bool released = false;
        {
            FifoRelease release(c.fifos ? paths : std::vector<std::string>{}, kDeadline);
            run = RunScript(text);
            released = release.Released();
        }
        EXPECT_FALSE(released) << "the run waited on a FIFO until it was let go";
        EXPECT_EQ(run.exit, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("7 passed, 0 failed"), std::string::npos) << run.out;
    }
}

} // namespace
