// The simulated card loads the clips the program carries through a resource table, with
// the lengths the audio panel shows ("Len 5:56" and "Len 8:10"), and plays them.
#include "ClipTestSupport.h"
#include "app/core/ResourceIds.h"
#include "audio/AudioEngine.h"
#include "audio/clips/BuiltinClips.h"

#include <gtest/gtest.h>
#include <vardex/vardex.h>

namespace {

constexpr int kBlock = 160;

TEST(ClipCardLoadTest, CardLoadsBothClipsWithTheirLengthsAndPlaysThem) {
    const VardexResource entries[] = {
        {RT_MUSIC_PCM, IDR_MUSIC_PCM, MusicPcmClip().data(), MusicPcmClip().size()},
        {RT_MUSIC_WAVE, IDR_MUSIC_WAVE, MusicWaveClip().data(), MusicWaveClip().size()},
    };
    const VardexResourceTable table{entries, 2};
    sim::AudioEngine engine(0);
    CVardexAudio* audio = engine.Object();
    char pcmType[] = "PCM";
    char waveType[] = "WAVE";
    struct Case {
        const char* what;
        bool wave;
        unsigned long length;
    };
    for (const Case& c : {Case{"Music 1", false, 2849228}, Case{"Music 2", true, 3925264}}) {
        SCOPED_TRACE(c.what);
        const int loaded = c.wave ? audio->LoadWaveResource(&table, IDR_MUSIC_WAVE, waveType)
                                  : audio->LoadPcmResource(&table, IDR_MUSIC_PCM, 1, pcmType);
        ASSERT_EQ(loaded, 1);
        EXPECT_EQ(audio->GetLength(), c.length);
        EXPECT_EQ(audio->GetLength() / 8000 / 60, c.wave ? 8u : 5u);
        EXPECT_EQ(audio->GetLength() / 8000 % 60, c.wave ? 10u : 56u);
        ASSERT_EQ(audio->Play(), 1);
        // Past the opening silence, the line carries the tune.
        std::vector<int16_t> out(kBlock * 50, 0);
        for (size_t at = 0; at < out.size(); at += kBlock) {
            engine.PullPlayback(out.data() + at, kBlock);
        }
        EXPECT_GT(cliptest::LevelDbm0(std::span(out).subspan(kBlock * 25)), -30);
        audio->Stop();
    }
}

} // namespace
