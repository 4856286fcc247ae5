// The clips decoded: close to the sound they were made from, sounding over nearly all their
// length at a telephone level, and music rather than silence or a steady tone.
#include "ClipTestSupport.h"
#include "Clips.h"
#include "audio/clips/BuiltinClips.h"
#include "dsp/AudioFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using cliptest::LevelDbm0;

constexpr int kRate = 8000;

struct Clip {
    std::string name;
    std::vector<int16_t> source;
    std::vector<int16_t> decoded; // as long as the source: what a player plays
    size_t decodedFrames;         // all that the decoder gave
};

Clip Decoded(std::string name, std::vector<int16_t> source, std::vector<int16_t> decoded) {
    const size_t frames = decoded.size();
    decoded.resize(std::min(frames, source.size()));
    return {std::move(name), std::move(source), std::move(decoded), frames};
}

// Decoded once for the whole suite: the clips are minutes long.
class ClipSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::span<const uint8_t> pcm = MusicPcmClip();
        s_clips = new std::vector<Clip>{
            Decoded("Music 1", clipgen::Music1Source(), sim::DecodeUlaw(pcm.data(), pcm.size())),
            Decoded("Music 2", clipgen::Music2Source(),
                    cliptest::DecodeWithSndfile(MusicWaveClip())),
        };
    }
    static void TearDownTestSuite() {
        delete s_clips;
        s_clips = nullptr;
    }
    static const std::vector<Clip>& Clips() { return *s_clips; }

private:
    static std::vector<Clip>* s_clips;
};

std::vector<Clip>* ClipSoundTest::s_clips = nullptr;

// The part between the silence that opens and closes a clip.
std::span<const int16_t> Sounding(const std::vector<int16_t>& x) {
    const auto first = std::find_if(x.begin(), x.end(), [](int16_t v) { return v != 0; });
    const auto last = std::find_if(x.rbegin(), x.rend(), [](int16_t v) { return v != 0; }).base();
    if (first >= last) {
        return {};
    }
    return {&*first, static_cast<size_t>(last - first)};
}

// x through a Hann window, so that a note does not leak into the neighbouring semitones.
std::vector<double> Hann(std::span<const int16_t> x) {
    constexpr double kPi = 3.14159265358979323846;
    std::vector<double> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        out[i] = (0.5 - 0.5 * std::cos(2 * kPi * static_cast<double>(i) / x.size())) * x[i];
    }
    return out;
}

// Power of x at hz (Goertzel).
double PowerAt(const std::vector<double>& x, double hz) {
    const double c = 2 * std::cos(2 * 3.14159265358979323846 * hz / kRate);
    double s1 = 0;
    double s2 = 0;
    for (double v : x) {
        const double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

TEST_F(ClipSoundTest, DecodedClipsMatchTheirSourceWithinTheCodingsError) {
    struct Case {
        size_t clip;
        double minSnrDb; // mu-law gives about 38 dB, 4-bit ADPCM far less
    };
    for (const Case c : {Case{0, 30.0}, Case{1, 20.0}}) {
        const Clip& clip = Clips()[c.clip];
        SCOPED_TRACE(clip.name);
        // libsndfile decodes the whole of the short last block and more; the fact count
        // says where the sound ends.
        ASSERT_GE(clip.decodedFrames, clip.source.size());
        const double snr = cliptest::SnrDb(clip.source, clip.decoded);
        EXPECT_GE(snr, c.minSnrDb);
        RecordProperty(clip.name + " SNR dB", std::to_string(snr));
    }
}

TEST_F(ClipSoundTest, SoundCarriesOverNearlyAllOfEachClip) {
    for (const Clip& clip : Clips()) {
        SCOPED_TRACE(clip.name);
        const std::span<const int16_t> sounding = Sounding(clip.decoded);
        EXPECT_GE(sounding.size(), clip.source.size() * 95 / 100);
        size_t windows = 0;
        size_t heard = 0;
        for (size_t at = 0; at + kRate <= sounding.size(); at += kRate, ++windows) {
            heard += LevelDbm0(sounding.subspan(at, kRate)) > -40 ? 1 : 0;
        }
        ASSERT_GT(windows, 0u);
        EXPECT_GE(heard * 100, windows * 90) << heard << " of " << windows << " seconds heard";
    }
}

TEST_F(ClipSoundTest, LevelSuitsATelephoneLine) {
    for (const Clip& clip : Clips()) {
        SCOPED_TRACE(clip.name);
        const std::span<const int16_t> sounding = Sounding(clip.decoded);
        const double level = LevelDbm0(sounding);
        EXPECT_GE(level, -20);
        EXPECT_LE(level, -10);
        int peak = 0;
        for (int16_t v : sounding) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        EXPECT_LT(peak, 32767 / 2) << "peaks at least 6 dB below clipping";
    }
}

// A melody moves over many notes, and under it other notes sound (chords, bass): beside the
// strongest note and its harmonics, at least two more within 25 dB of it.
TEST_F(ClipSoundTest, ClipsAreMusicNotASteadyTone) {
    constexpr size_t kWindow = kRate / 4;
    constexpr int kLow = 40;
    constexpr int kHigh = 96;
    for (const Clip& clip : Clips()) {
        SCOPED_TRACE(clip.name);
        const std::span<const int16_t> sounding = Sounding(clip.decoded);
        std::set<int> strongest;
        size_t windows = 0;
        size_t harmony = 0;
        for (size_t at = 0; at + kWindow <= sounding.size(); at += 8 * kWindow) {
            const std::span<const int16_t> w = sounding.subspan(at, kWindow);
            if (LevelDbm0(w) < -40) {
                continue;
            }
            const std::vector<double> windowed = Hann(w);
            std::vector<double> power;
            for (int midi = kLow; midi <= kHigh; ++midi) {
                power.push_back(PowerAt(windowed, 440 * std::pow(2.0, (midi - 69) / 12.0)));
            }
            const auto best = std::max_element(power.begin(), power.end());
            const int bestNote = kLow + static_cast<int>(best - power.begin());
            const std::set<int> harmonics = {bestNote, bestNote + 12, bestNote + 19, bestNote + 24,
                                             bestNote + 28};
            int others = 0;
            for (int midi = kLow; midi <= kHigh; ++midi) {
                others += !harmonics.contains(midi) &&
                                  power[static_cast<size_t>(midi - kLow)] * 316 >= *best
                              ? 1
                              : 0;
            }
            strongest.insert(bestNote);
            ++windows;
            harmony += others >= 2 ? 1 : 0;
        }
        ASSERT_GT(windows, 100u);
        EXPECT_GE(strongest.size(), 8u) << "distinct strongest notes";
        EXPECT_GE(harmony * 100, windows * 80) << harmony << " of " << windows << " windows";
    }
}

} // namespace
