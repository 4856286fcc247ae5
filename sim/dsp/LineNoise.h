// The noise a line adds: white (Gaussian, each sample its own) or mains hum, the mains
// frequency with its odd harmonics, at a level in dBm0. spandsp's "Gaussian" noise is a sum of
// four uniform numbers: its peaks end at 3.4 sigma and its fourth moment is 2.7, not 3.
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
