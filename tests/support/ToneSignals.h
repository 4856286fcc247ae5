// Tones for the signal tests, and what they measure of a signal: how much of one frequency it
// holds (Goertzel), its root mean square, levels in dB, the digits a detector hears in it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace signaltest {

// A sine of the given peak, `samples` long.
inline std::vector<int16_t> Sine(double hz, double peak, size_t samples, int rate = 8000) {
    std::vector<int16_t> x(samples);
    for (size_t i = 0; i < samples; ++i) {
        x[i] = static_cast<int16_t>(
            std::lround(peak * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate)));
    }
    return x;
}

// A sine's peak for a level in dBm0 (0 dBm0 peaks 3.14 dB below full scale).
inline double PeakOf(double dbm0) {
    return 32768.0 * std::pow(10.0, (dbm0 - 3.14) / 20.0);
}

// Goertzel amplitude (peak) of one frequency over x[from, to).
template <typename T>
double Amplitude(const std::vector<T>& x, double hz, size_t from, size_t to, int rate = 8000) {
    const double w = 2 * M_PI * hz / rate;
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < to; ++i) {
        const double s = static_cast<double>(x[i]) + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from);
}

// The same over the whole of x, at 8000 samples a second.
template <typename T> double Amplitude(const std::vector<T>& x, double hz) {
    return Amplitude(x, hz, 0, x.size());
}

// Root mean square over x[from, to): with Amplitude, how pure a tone is.
template <typename T> double Rms(const std::vector<T>& x, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) {
        e += static_cast<double>(x[i]) * static_cast<double>(x[i]);
    }
    return std::sqrt(e / static_cast<double>(to - from));
}

inline double Db(double ratio) {
    return 20 * std::log10(ratio);
}

// The digits a DTMF detector (its onDigit and Feed) reports of x fed in the card's 160-sample
// blocks, the last one short.
template <typename Detector> std::string DigitsHeard(const std::vector<int16_t>& x) {
    constexpr size_t kBlock = 160;
    Detector detector;
    std::string heard;
    detector.onDigit = [&](char c) { heard.push_back(c); };
    for (size_t i = 0; i < x.size(); i += kBlock) {
        detector.Feed(x.data() + i, static_cast<int>(std::min(kBlock, x.size() - i)));
    }
    return heard;
}

} // namespace signaltest
