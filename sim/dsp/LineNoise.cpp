#include "dsp/LineNoise.h"

#include "dsp/GaussianSource.h"

#include <array>
#include <cmath>

namespace sim {

namespace {

// A transformer's hum: the fundamental and its odd harmonics, falling off.
constexpr std::array<double, 4> kHumHarmonics = {1.0, 0.5, 0.3, 0.2};
// Peak of a 0 dBm0 sine in 16-bit samples (spandsp's DBM0_MAX_SINE_POWER of 3.14 dB).
const double kZeroDbm0Peak = 32768.0 * std::pow(10.0, -3.14 / 20.0);

} // namespace

struct LineNoise::State {
    vardex::NoiseKind kind;
    GaussianSource white{0};
    float rms = 0; // of the white noise
    std::array<double, kHumHarmonics.size()> amplitude{};
    double fundamentalHz = 50.0;
    uint64_t sample = 0;
};

LineNoise::LineNoise(vardex::NoiseKind kind, double levelDbm0, int seed)
    : m_state(std::make_unique<State>()) {
    State& s = *m_state;
    s.kind = kind;
    if (kind == vardex::NoiseKind::White) {
        s.white = GaussianSource(static_cast<uint64_t>(seed));
        s.rms =
            static_cast<float>(kZeroDbm0Peak / std::sqrt(2.0) * std::pow(10.0, levelDbm0 / 20.0));
        return;
    }
    s.fundamentalHz = kind == vardex::NoiseKind::Hum60 ? 60.0 : 50.0;
    // The harmonics together have the level asked for.
    double power = 0.0;
    for (double h : kHumHarmonics) {
        power += h * h;
    }
    const double scale = kZeroDbm0Peak * std::pow(10.0, levelDbm0 / 20.0) / std::sqrt(power);
    for (size_t k = 0; k < kHumHarmonics.size(); ++k) {
        s.amplitude[k] = kHumHarmonics[k] * scale;
    }
    s.sample = static_cast<uint64_t>(seed) % 8000; // the two directions out of phase
}

LineNoise::~LineNoise() = default;

void LineNoise::AddTo(float* x, int n) {
    State& s = *m_state;
    if (s.kind == vardex::NoiseKind::White) {
        for (int i = 0; i < n; ++i) {
            x[i] += s.rms * s.white.Next();
        }
        return;
    }
    // No library makes mains hum; it is a sum of four sines.
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(s.sample++ % 8000) / 8000.0; // a whole cycle a second
        double v = 0.0;
        for (size_t k = 0; k < kHumHarmonics.size(); ++k) {
            v += s.amplitude[k] * std::sin(2.0 * M_PI * s.fundamentalHz * (2 * k + 1) * t);
        }
        x[i] += static_cast<float>(v);
    }
}

} // namespace sim
