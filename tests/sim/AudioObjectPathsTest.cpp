// The channel audio object given a play or record path that is not a regular file: each call
// fails at once, as for a missing file, and leaves the loaded sound and the recording alone.
#include "audio/AudioEngine.h"

#include "BoundedChild.h"
#include "ScratchFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vardex/vardex.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class AudioObjectPathsTest : public ScratchFolderTest {
protected:
    AudioObjectPathsTest() : ScratchFolderTest("probix-audio-paths") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        m_engine = std::make_unique<sim::AudioEngine>(1);
        a = m_engine->Object();
    }
    void TearDown() override {
        m_engine.reset();
        ScratchFolderTest::TearDown();
    }

    std::unique_ptr<sim::AudioEngine> m_engine;
    CVardexAudio* a = nullptr;
};

enum class Call { LoadPcm, LoadWave, SavePcm, SaveWave };
enum class Kind { Fifo, ZeroLink, AsIs };

struct PathCase {
    const char* what;
    Call call;
    Kind kind;
    const char* name; // in the test's folder, or as it is
    int otherEnd;     // the FIFO's end held open meanwhile (O_RDONLY, O_RDWR), or -1
};

int CallWith(CVardexAudio* a, Call call, std::string path) {
    switch (call) {
    case Call::LoadPcm:
        return a->LoadPcmFile(path.data(), 1);
    case Call::LoadWave:
        return a->LoadWaveFile(path.data());
    case Call::SavePcm:
        return a->SaveToPcmFile(path.data(), 1);
    case Call::SaveWave:
        return a->SaveToWaveFile(path.data());
    }
    return -1;
}

TEST_F(AudioObjectPathsTest, APathThatIsNotARegularFileFailsAtOnce) {
    const std::vector<uint8_t> bytes(1000, 0x80);
    std::ofstream(Path("good.pcm"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), 1000);
    const PathCase cases[] = {
        {"FIFO to play as .pcm", Call::LoadPcm, Kind::Fifo, "p.pcm", -1},
        {"FIFO to play as .wav", Call::LoadWave, Kind::Fifo, "p.wav", -1},
        {"FIFO to play with a writer", Call::LoadPcm, Kind::Fifo, "w.pcm", O_RDWR},
        {"link to /dev/zero to play", Call::LoadPcm, Kind::ZeroLink, "z.pcm", -1},
        {"FIFO to record as .pcm", Call::SavePcm, Kind::Fifo, "r.pcm", -1},
        {"FIFO to record as .wav", Call::SaveWave, Kind::Fifo, "r.wav", -1},
        {"FIFO to record with a reader", Call::SavePcm, Kind::Fifo, "d.pcm", O_RDONLY},
        {"/dev/null to record", Call::SaveWave, Kind::AsIs, "/dev/null", -1},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.kind == Kind::Fifo       ? Fifo(c.name)
                                 : c.kind == Kind::ZeroLink ? Link(c.name, "/dev/zero")
                                                            : std::string(c.name);
        const int held = c.otherEnd < 0 ? -1 : open(path.c_str(), c.otherEnd | O_NONBLOCK);
        ASSERT_BOUNDED_RESULT(CallWith(a, c.call, path), 0);

        // Safe in this process now: what the failure leaves.
        ASSERT_EQ(CallWith(a, Call::LoadPcm, Path("good.pcm")), 1);
        a->SeekTo(100);
        a->Play();
        EXPECT_EQ(CallWith(a, c.call, path), 0);
        EXPECT_EQ(a->GetLength(), 1000u);
        EXPECT_EQ(a->GetCurPos(), 100u);
        EXPECT_TRUE(m_engine->Playing());
        EXPECT_EQ(a->RecStart(), 0);
        if (held >= 0) {
            close(held);
        }
    }
}

// The check is on the file itself: a link to a regular file plays and records as the file.
TEST_F(AudioObjectPathsTest, ALinkToARegularFileIsTheFile) {
    const std::vector<uint8_t> bytes(480, 0x90);
    std::ofstream(Path("good.pcm"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), 480);
    const std::string play = Link("play.pcm", Path("good.pcm").c_str());
    const std::string rec = Link("rec.wav", Path("new.wav").c_str()); // dangling: created
    ASSERT_BOUNDED_RESULT(CallWith(a, Call::LoadPcm, play), 1);
    EXPECT_EQ(CallWith(a, Call::LoadPcm, play), 1);
    EXPECT_EQ(a->GetLength(), 480u);
    EXPECT_EQ(CallWith(a, Call::SaveWave, rec), 1);
    EXPECT_EQ(a->RecStart(), 1);
    EXPECT_TRUE(fs::is_regular_file(Path("new.wav")));
}

} // namespace
