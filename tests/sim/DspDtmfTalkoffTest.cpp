// What must give no digit at all: the two built-in clips played in full, white noise, and
// speech-like sound (voiced: a gliding pitch's harmonics through moving formants, the sound
// most likely to hold two tones like a key's), each µ-law coded and in the card's blocks.
#include "audio/clips/BuiltinClips.h"
#include "dsp/AudioFile.h"
#include "dsp/Dtmf.h"
#include "dsp/G711.h"

#include "ToneSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Heard(const std::vector<int16_t>& x) {
    return signaltest::DigitsHeard<sim::DtmfDetector>(x);
}

// x scaled by `gain`, saturating, µ-law coded.
std::vector<int16_t> OnTheLine(const std::vector<double>& x, double gain) {
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        const double v = std::clamp(std::round(x[i] * gain), -32768.0, 32767.0);
        out[i] = sim::UlawToLinear(sim::LinearToUlaw(static_cast<int16_t>(v)));
    }
    return out;
}

double MeanPower(const std::vector<double>& x) {
    double e = 0;
    for (const double v : x) {
        e += v * v;
    }
    return e / static_cast<double>(x.size());
}

// Syllables of 0.1 to 0.4 s, each gliding from one vowel's three formants to the next's,
// voiced on the harmonics of a pitch that wanders around pitchHz, now and then a fricative
// (noise) instead; at dbm0 on average.
std::vector<int16_t> Speech(double seconds, double pitchHz, double dbm0, uint32_t seed) {
    static constexpr double kVowels[5][3] = {{730, 1090, 2440},
                                             {270, 2290, 3010},
                                             {300, 870, 2240},
                                             {530, 1840, 2480},
                                             {570, 840, 2410}};
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> uniform(0, 1);
    std::normal_distribution<double> gauss(0, 1);
    const size_t n = static_cast<size_t>(seconds * 8000);
    std::vector<double> x(n);
    double phase = 0;
    size_t begin = 0;
    size_t length = 1600;
    int from = 0;
    int to = 1;
    bool fricative = false;
    for (size_t i = 0; i < n; ++i) {
        if (i - begin >= length) {
            begin = i;
            length = 800 + static_cast<size_t>(uniform(random) * 2400);
            from = to;
            to = static_cast<int>(uniform(random) * 5) % 5;
            fricative = uniform(random) < 0.15;
        }
        const double t = static_cast<double>(i) / 8000;
        const double s = static_cast<double>(i - begin) / static_cast<double>(length);
        const double envelope = std::pow(std::sin(M_PI * s), 2);
        const double pitch = pitchHz * (1 + 0.25 * std::sin(2 * M_PI * 0.6 * t + seed) +
                                        0.08 * std::sin(2 * M_PI * 3.1 * t));
        phase = std::fmod(phase + 2 * M_PI * pitch / 8000, 2 * M_PI * 1000);
        double v = 0;
        if (fricative) {
            v = 0.8 * gauss(random);
        } else {
            for (int h = 1; h * pitch < 3800; ++h) {
                double amplitude = 0;
                for (int k = 0; k < 3; ++k) {
                    const double formant =
                        kVowels[from][k] + (kVowels[to][k] - kVowels[from][k]) * s;
                    const double bandwidth = 60 + 40 * k;
                    const double d = (h * pitch - formant) / bandwidth;
                    amplitude += (k == 0 ? 1.0 : k == 1 ? 0.6 : 0.3) / std::sqrt(1 + d * d);
                }
                v += amplitude * std::sin(h * phase) / std::sqrt(h);
            }
        }
        x[i] = v * envelope;
    }
    const double wanted = std::pow(signaltest::PeakOf(dbm0), 2) / 2;
    return OnTheLine(x, std::sqrt(wanted / MeanPower(x)));
}

TEST(DtmfTalkOff, WhiteNoiseGivesNoDigit) {
    std::mt19937 random(5);
    std::normal_distribution<double> gauss(0, 1);
    std::vector<double> noise(30 * 8000);
    for (double& v : noise) {
        v = gauss(random);
    }
    for (const double dbm0 : {-40.0, -30.0, -20.0, -10.0, -3.0}) {
        EXPECT_EQ(Heard(OnTheLine(noise, signaltest::PeakOf(dbm0) / std::sqrt(2.0))), "")
            << dbm0 << " dBm0";
    }
}

// Two minutes of voices, low and high, quiet and loud.
TEST(DtmfTalkOff, SpeechLikeSoundGivesNoDigit) {
    uint32_t seed = 1;
    for (const double pitch : {100.0, 140.0, 200.0, 260.0}) {
        for (const double dbm0 : {-25.0, -16.0, -8.0}) {
            EXPECT_EQ(Heard(Speech(10, pitch, dbm0, seed++)), "")
                << pitch << " Hz, " << dbm0 << " dBm0";
        }
    }
}

TEST(DtmfTalkOff, TheBuiltInClipsPlayedInFullGiveNoDigit) {
    const auto pcm = MusicPcmClip();
    const std::vector<int16_t> music1 = sim::DecodeUlaw(pcm.data(), pcm.size());
    const auto wave = MusicWaveClip();
    std::vector<int16_t> music2;
    ASSERT_TRUE(sim::DecodeWaveMemory(wave.data(), wave.size(), &music2));
    const struct {
        const char* name;
        const std::vector<int16_t>& samples;
    } clips[] = {{"Music 1", music1}, {"Music 2", music2}};
    for (const auto& clip : clips) {
        ASSERT_GT(clip.samples.size(), 2'800'000u) << clip.name;
        const std::vector<double> x(clip.samples.begin(), clip.samples.end());
        // As the console plays it, and 6 dB louder (a speaker gain of 75).
        EXPECT_EQ(Heard(OnTheLine(x, 1)), "") << clip.name;
        EXPECT_EQ(Heard(OnTheLine(x, 2)), "") << clip.name << " at +6 dB";
    }
}

} // namespace
