// Signals for the card's audio tests: sound files to play or speak, and what the card
// captured, decoded.
#pragma once

#include "CardProbe.h"

#include "ToneSignals.h"

#include "dsp/G711.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace cardtest {

// A 16-bit mono WAV at 8000/s, written by hand so the test needs no audio library.
inline void WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// Speech-like: noise under a syllable-rate envelope, about -16 dBm0.
inline std::vector<int16_t> SpeechLike(double seconds, uint32_t seed = 11) {
    std::vector<int16_t> x(static_cast<size_t>(seconds * 8000));
    for (size_t i = 0; i < x.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const int noise = static_cast<int>(seed >> 16) % 16000 - 8000;
        const double envelope = 0.5 + 0.5 * std::sin(static_cast<double>(i) * 2 * M_PI / 4000.0);
        x[i] = static_cast<int16_t>(noise * envelope);
    }
    return x;
}

// A tune: a note of three harmonics every quarter second, over a steady chord.
inline std::vector<int16_t> Tune(double seconds) {
    const double notes[] = {262, 330, 392, 523, 440, 349, 294, 392};
    std::vector<int16_t> x(static_cast<size_t>(seconds * 8000));
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / 8000.0;
        const double f = notes[(i / 2000) % 8];
        double v = 0;
        for (int h = 1; h <= 3; ++h) {
            v += std::sin(2 * M_PI * f * h * t) / h;
        }
        v += 0.5 * (std::sin(2 * M_PI * 131 * t) + std::sin(2 * M_PI * 196 * t));
        x[i] = static_cast<int16_t>(3000 * v);
    }
    return x;
}

// A voiced talker: the harmonics of a gliding pitch (100 to 140 Hz) through two formants, an
// "a" and an "ee" in turn, a syllable every quarter second with a gap after each. Unlike noise,
// its harmonics can be fitted to a tune's notes, as a real voice's can.
inline std::vector<int16_t> Voiced(double seconds) {
    std::vector<int16_t> x(static_cast<size_t>(seconds * 8000));
    double phase = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / 8000.0;
        phase += 2 * M_PI * (120 + 20 * std::sin(2 * M_PI * 0.7 * t)) / 8000.0;
        const bool ee = (i / 2000) % 2 == 1;
        const double f1 = ee ? 300 : 700, f2 = ee ? 2300 : 1200;
        const double within = static_cast<double>(i % 2000) / 2000.0;
        const double envelope = within < 0.8 ? std::pow(std::sin(M_PI * within / 0.8), 2) : 0;
        const double f0 = 120 + 20 * std::sin(2 * M_PI * 0.7 * t);
        double v = 0;
        for (int k = 1; k * f0 < 3600; ++k) {
            const double f = k * f0;
            const double gain =
                1 / (1 + std::pow((f - f1) / 100, 2)) + 0.5 / (1 + std::pow((f - f2) / 150, 2));
            v += gain * std::sin(k * phase);
        }
        x[i] = static_cast<int16_t>(std::lround(4000 * envelope * v));
    }
    return x;
}

using signaltest::Amplitude;
using signaltest::PeakOf;

// A sine `seconds` long.
inline std::vector<int16_t> Sine(double hz, double peak, double seconds) {
    return signaltest::Sine(hz, peak, static_cast<size_t>(seconds * 8000));
}

// A WAV file in the temporary folder, removed when the object goes.
class TempWav {
public:
    TempWav(const std::string& name, const std::vector<int16_t>& samples)
        : m_path((std::filesystem::temp_directory_path() /
                  ("probix-" + name + "-" + std::to_string(::getpid()) + ".wav"))
                     .string()) {
        WriteWav(m_path, samples);
    }
    ~TempWav() { std::remove(m_path.c_str()); }
    TempWav(const TempWav&) = delete;
    TempWav& operator=(const TempWav&) = delete;
    const std::string& Path() const { return m_path; }
    char* CPath() { return m_path.data(); }

private:
    std::string m_path;
};

// Every PCM_IN block the probe saw on a channel, decoded, oldest first.
inline std::vector<int16_t> Captured(const EventProbe& probe, int channel) {
    std::vector<int16_t> out;
    for (const Seen& s : probe.OfType(PCM_IN, channel)) {
        for (uint8_t b : s.payload) {
            out.push_back(sim::UlawToLinear(b));
        }
    }
    return out;
}

inline double Energy(const std::vector<int16_t>& x, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to && i < x.size(); ++i) {
        e += static_cast<double>(x[i]) * x[i];
    }
    return e;
}

// The audio object the card handed over for a channel at its last open.
inline CVardexAudio* AudioOf(const EventProbe& probe, int channel) {
    const auto audio = probe.OfType(DEV_AUDIO, channel);
    return audio.empty() ? nullptr : reinterpret_cast<CVardexAudio*>(audio.back().value);
}

} // namespace cardtest
