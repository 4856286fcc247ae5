// What the signal-processing tests measure on a signal.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace dsptest {

// Goertzel amplitude of one frequency over x, at 8000 samples a second.
inline double Amplitude(const std::vector<int16_t>& x, double hz) {
    const double w = 2 * M_PI * hz / 8000.0;
    double s1 = 0, s2 = 0;
    for (int16_t v : x) {
        const double s = v + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
    return 2 * std::sqrt(power) / static_cast<double>(x.size());
}

} // namespace dsptest
