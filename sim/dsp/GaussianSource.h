// Gaussian samples of unit variance, cheap enough for every sample of every line: Marsaglia
// and Tsang's ziggurat (128 layers; all but about 1 in 100 samples cost one multiply and one
// compare) on a splitmix64 stream. Seeded, so that a run in virtual time repeats.
#pragma once

#include <cstdint>

namespace sim {

class GaussianSource {
public:
    explicit GaussianSource(uint64_t seed);

    float Next() {
        const uint64_t bits = NextBits();
        const auto value = static_cast<int32_t>(bits >> 32);
        const auto layer = static_cast<unsigned>(bits & 127);
        if (Magnitude(value) < m_tables->edge[layer]) {
            return static_cast<float>(value) * m_tables->width[layer];
        }
        return Outside(value, layer);
    }

    struct Tables {
        uint32_t edge[128]; // below it, a value of the layer is inside the layer below's box
        float width[128];   // a layer's x per unit of the 32-bit value
        double height[128]; // the density at each layer's x
    };

private:
    static uint32_t Magnitude(int32_t v) {
        return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    }
    uint64_t NextBits() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform(); // in (0, 1)
    float Outside(int32_t value, unsigned layer);

    uint64_t m_state;
    const Tables* m_tables;
};

} // namespace sim
