#include "script/core/CheckSignal.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace {

int16_t MulawSample(uint8_t code) {
    const int u = ~code & 0xFF;
    const int magnitude = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4);
    return static_cast<int16_t>((u & 0x80) != 0 ? 0x84 - magnitude : magnitude - 0x84);
}

// A 0 dBm0 sine's peak in 16-bit samples: 3.14 dB below full scale, as the card's generators
// and meters take it.
const double kZeroDbm0Peak = 32768.0 * std::pow(10.0, -3.14 / 20.0);

} // namespace

void CheckSignal::AddBlock(float dbm0) {
    if (blockDbm0.size() >= kMaxBlocks) {
        blockDbm0.erase(blockDbm0.begin());
    }
    blockDbm0.push_back(dbm0);
}

std::vector<float> MulawSpectrum(const std::vector<uint8_t>& mulaw) {
    std::vector<float> bins(CheckSignal::kSpectrumBins, -100.0F);
    // Segments as long as the bins are apart (40 ms for 25 Hz), half overlapping, each bin's
    // loudest kept: a tone between two bins still shows in both, and a tone's bursts show at
    // their level however long its pauses.
    constexpr size_t kSegment = 8000 / CheckSignal::kSpectrumStepHz;
    const size_t n = mulaw.size();
    if (n < kSegment) {
        return bins;
    }
    std::vector<double> window(kSegment);
    for (size_t i = 0; i < kSegment; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                         static_cast<double>(kSegment));
    }
    std::vector<double> samples(n);
    for (size_t i = 0; i < n; ++i) {
        samples[i] = MulawSample(mulaw[i]);
    }
    for (int b = 0; b < CheckSignal::kSpectrumBins; ++b) {
        // Goertzel at the bin's frequency: cheaper than a whole transform for these bins.
        const double hz = CheckSignal::kSpectrumFirstHz + b * CheckSignal::kSpectrumStepHz;
        const double coeff = 2 * std::cos(2 * std::numbers::pi * hz / 8000.0);
        double loudest = 0;
        for (size_t start = 0; start + kSegment <= n; start += kSegment / 2) {
            double s1 = 0;
            double s2 = 0;
            for (size_t i = 0; i < kSegment; ++i) {
                const double s0 = samples[start + i] * window[i] + coeff * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            loudest = std::max(loudest, s1 * s1 + s2 * s2 - coeff * s1 * s2);
        }
        // The Hann window halves a sine's amplitude: a sine of peak A gives |X| = A N / 4.
        const double amplitude = 4 * std::sqrt(loudest) / static_cast<double>(kSegment);
        const double dbm0 = amplitude > 0 ? 20 * std::log10(amplitude / kZeroDbm0Peak) : -100.0;
        bins[static_cast<size_t>(b)] = static_cast<float>(std::max(dbm0, -100.0));
    }
    return bins;
}

int ToneCode(const std::string& name) {
    std::string lower;
    for (char c : name) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const struct {
        const char* prefix;
        int code;
    } kTones[] = {{"dial", 1}, {"busy", 2}, {"ring", 3}, {"congestion", 4}};
    for (const auto& t : kTones) {
        if (lower.rfind(t.prefix, 0) == 0) {
            return t.code;
        }
    }
    return 0;
}
