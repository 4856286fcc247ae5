// Tones for the listen-in's tests, and how much of one frequency a signal holds.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace listentest {

inline std::vector<int16_t> Tone(double hz, double peak, size_t samples, int rate = 8000) {
    std::vector<int16_t> x(samples);
    for (size_t i = 0; i < samples; ++i) {
        x[i] = static_cast<int16_t>(std::lround(peak * std::sin(2 * M_PI * hz * i / rate)));
    }
    return x;
}

// Goertzel amplitude (peak) of one frequency over x[from, to).
template <typename T>
double Amplitude(const std::vector<T>& x, double hz, int rate, size_t from, size_t to) {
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

} // namespace listentest
