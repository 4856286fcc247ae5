// The noise a line adds: white (spandsp's Gaussian noise generator) or mains hum, the mains
// frequency with its odd harmonics, at a level in dBm0.
#pragma once

#include <vardex/bench.h>

#include <cstdint>
#include <memory>

namespace sim {

class LineNoise {
public:
    // seed: the two directions of a line have noise of their own.
    LineNoise(vardex::NoiseKind kind, double levelDbm0, int seed);
    ~LineNoise();
    LineNoise(const LineNoise&) = delete;
    LineNoise& operator=(const LineNoise&) = delete;

    // Adds n samples of noise into x.
    void AddTo(float* x, int n);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace sim
