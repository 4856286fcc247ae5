// An analysis of a recorded channel that shares nothing with the card's own signal code:
// levels per frequency, the envelope's modulation, on/off runs, the mark signal before a
// caller-ID message and the message's bits.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cardtest {

// 0 dBm0 peaks 3.14 dB below full scale.
inline double AmplitudeToDbm0(double amplitude) {
    return amplitude <= 0 ? -100.0 : 20 * std::log10(amplitude / 32768.0) + 3.14;
}

// The magnitude at hz of x[from, to), or of its square, through a Hann window, so that a
// component a few hertz away (a modulation's side band) does not leak into it; with the sum
// of the window.
inline std::pair<double, double> HannDft(const std::vector<int16_t>& x, double hz, size_t from,
                                         size_t to, bool squared) {
    const double w = 2 * M_PI * hz / 8000.0;
    const auto n = static_cast<double>(to - from);
    double re = 0, im = 0, sum = 0;
    for (size_t i = from; i < to; ++i) {
        const double k = static_cast<double>(i - from);
        const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * k / n);
        const double v = squared ? static_cast<double>(x[i]) * x[i] : x[i];
        re += hann * v * std::cos(w * k);
        im -= hann * v * std::sin(w * k);
        sum += hann;
    }
    return {std::hypot(re, im), sum};
}

inline double HannAmplitude(const std::vector<int16_t>& x, double hz, size_t from, size_t to) {
    const auto [magnitude, sum] = HannDft(x, hz, from, to, false);
    return 2 * magnitude / sum;
}

inline double MeanPower(const std::vector<int16_t>& x, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) {
        e += static_cast<double>(x[i]) * x[i];
    }
    return e / static_cast<double>(to - from);
}

// The depth (0..1) of an amplitude modulation at hz over x[from, to), from the squared
// signal: for A(1 + m sin)cos its component at hz over its mean is 2m / (1 + m²/2).
inline double ModulationDepth(const std::vector<int16_t>& x, double hz, size_t from, size_t to) {
    const double mean = HannDft(x, 0, from, to, true).first;
    if (mean <= 0) {
        return 0;
    }
    const double r = 2 * HannDft(x, hz, from, to, true).first / mean;
    return r <= 0 ? 0 : std::min(1.0, (2 - std::sqrt(std::max(0.0, 4 - 2 * r * r))) / r);
}

struct OnOffRun {
    bool on;
    size_t from, to; // samples
};

// On and off runs to the sample: on from the first sample above about -45 dBm0's peak to the
// last, across gaps shorter than 10 ms (a tone's own zero crossings, and the troughs of a
// fully modulated one).
inline std::vector<OnOffRun> Runs(const std::vector<int16_t>& x) {
    constexpr size_t kGap = 80;
    const double threshold = 32768.0 * std::pow(10.0, (-45 - 3.14) / 20);
    std::vector<OnOffRun> runs;
    size_t lastActive = 0;
    bool any = false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::abs(x[i]) <= threshold) {
            continue;
        }
        if (!any || i - lastActive > kGap) {
            if (any) {
                runs.back().to = lastActive + 1;
            }
            runs.push_back(OnOffRun{false, any ? lastActive + 1 : 0, i});
            runs.push_back(OnOffRun{true, i, x.size()});
        }
        any = true;
        lastActive = i;
    }
    if (any && x.size() - lastActive > kGap) {
        runs.back().to = lastActive + 1;
        runs.push_back(OnOffRun{false, lastActive + 1, x.size()});
    }
    return runs;
}

// Each zero crossing (interpolated) and the samples since the one before.
inline std::vector<std::pair<double, double>> Crossings(const std::vector<int16_t>& x) {
    std::vector<std::pair<double, double>> out; // (at, interval since the previous)
    double previous = -1;
    for (size_t i = 1; i < x.size(); ++i) {
        if ((x[i - 1] < 0) != (x[i] < 0)) {
            const double at =
                static_cast<double>(i - 1) + static_cast<double>(x[i - 1]) / (x[i - 1] - x[i]);
            if (previous >= 0) {
                out.emplace_back(at, at - previous);
            }
            previous = at;
        }
    }
    return out;
}

// The longest stretch of steady 1200 Hz (Bell 202 mark: half periods of 3.33 samples), in
// bits at 1200/s, and where it starts in bits after the signal's first sample.
struct MarkStretch {
    double bits = 0;
    double startBits = 0;
};

inline MarkStretch LongestMark(const std::vector<int16_t>& x) {
    size_t first = 0;
    while (first < x.size() && x[first] == 0) {
        ++first;
    }
    MarkStretch best;
    double runStart = -1;
    for (const auto& [at, interval] : Crossings(x)) {
        if (interval < 2.8 || interval > 3.9) {
            runStart = -1;
            continue;
        }
        if (runStart < 0) {
            runStart = at - interval;
        }
        const double bits = (at - runStart) * 1200.0 / 8000.0;
        if (bits > best.bits) {
            best.bits = bits;
            best.startBits = (runStart - static_cast<double>(first)) * 1200.0 / 8000.0;
        }
    }
    return best;
}

// Bell 202 demodulated bit by bit: from the signal's first sample (the first not silent, or
// the one before it, which a sine's phase may leave at zero), each 1200th of a second is a 1
// (mark, 1200 Hz) or a 0 (space, 2200 Hz) by which of the two it holds more of; up to the
// signal's last sample.
inline std::vector<int> FskBits(const std::vector<int16_t>& x) {
    size_t first = 0;
    while (first < x.size() && x[first] == 0) {
        ++first;
    }
    size_t last = x.size();
    while (last > first && x[last - 1] == 0) {
        --last;
    }
    if (first == last) {
        return {};
    }
    first = first > 0 ? first - 1 : 0;
    auto power = [&](double hz, size_t from, size_t to) {
        double re = 0, im = 0;
        for (size_t i = from; i < to; ++i) {
            const double w = 2 * M_PI * hz * static_cast<double>(i - from) / 8000.0;
            re += x[i] * std::cos(w);
            im += x[i] * std::sin(w);
        }
        return re * re + im * im;
    };
    std::vector<int> bits;
    for (size_t k = 0;; ++k) {
        const auto from =
            first + static_cast<size_t>(std::lround(static_cast<double>(k) * 8000 / 1200));
        const auto to =
            first + static_cast<size_t>(std::lround(static_cast<double>(k + 1) * 8000 / 1200));
        if (to > last) {
            break;
        }
        bits.push_back(power(1200, from, to) > power(2200, from, to) ? 1 : 0);
    }
    return bits;
}

// The first n bits as text, "0101...".
inline std::string BitsText(const std::vector<int>& bits, size_t n) {
    std::string text;
    for (size_t k = 0; k < n && k < bits.size(); ++k) {
        text += static_cast<char>('0' + bits[k]);
    }
    return text;
}

// What comes before an on-hook caller-ID message, with its first start bit: 300 bits of
// channel seizure from a 0, 180 of mark, then the 0.
inline std::string OnHookPreamble() {
    std::string text;
    for (size_t k = 0; k < 300; ++k) {
        text += static_cast<char>('0' + (k & 1));
    }
    return text + std::string(180, '1') + "0";
}

// The bytes of an asynchronous run of bits from `at` (a start bit of 0, eight bits low first,
// a stop bit of 1), up to the first byte without its stop bit or the end.
inline std::vector<uint8_t> AsyncBytes(const std::vector<int>& bits, size_t at) {
    std::vector<uint8_t> bytes;
    while (at + 10 <= bits.size()) {
        while (at < bits.size() && bits[at] == 1) {
            ++at; // marks between bytes
        }
        if (at + 10 > bits.size() || bits[at + 9] != 1) {
            break;
        }
        uint8_t byte = 0;
        for (int b = 0; b < 8; ++b) {
            byte = static_cast<uint8_t>(byte | (bits[at + 1 + static_cast<size_t>(b)] << b));
        }
        bytes.push_back(byte);
        at += 10;
    }
    return bytes;
}

} // namespace cardtest
