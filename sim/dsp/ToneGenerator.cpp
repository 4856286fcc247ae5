#include "dsp/Mix.h"
#include "dsp/SpanDsp.h"
#include "dsp/Tones.h"

#include <algorithm>

namespace sim {

namespace {
// spandsp writes into a buffer of its own; one this size on the stack per call.
constexpr int kChunk = 160;
} // namespace

struct ToneGenerator::State {
    int code = 0;
    tone_gen_state_t gen{};
};

ToneGenerator::ToneGenerator() : m_state(std::make_unique<State>()) {}

ToneGenerator::~ToneGenerator() = default;

void ToneGenerator::Set(int countryIndex, int toneCode) {
    const ToneDef* tone = ToneOf(countryIndex, toneCode);
    m_state->code = tone != nullptr ? toneCode : 0;
    if (tone == nullptr) {
        return;
    }
    // spandsp takes a modulated tone as a negative second frequency with its depth in percent.
    const bool modulated = tone->modulationHz > 0;
    const int f2 = modulated ? -tone->modulationHz : tone->freq2;
    const int l2 = modulated ? tone->modulationDepth : tone->level2Dbm0;
    const int* c = tone->cadenceMs;
    tone_gen_descriptor_t desc;
    // A steady tone is one long "on" section, repeated.
    const bool steady = c[0] == 0;
    tone_gen_descriptor_init(&desc, tone->freq1, tone->level1Dbm0, f2, l2, steady ? 1000 : c[0],
                             steady ? 0 : c[1], steady ? 0 : c[2], steady ? 0 : c[3], 1);
    tone_gen_init(&m_state->gen, &desc);
}

int ToneGenerator::Code() const {
    return m_state->code;
}

void ToneGenerator::Generate(int16_t* out, int n) {
    State& s = *m_state;
    if (s.code == 0) {
        return;
    }
    int16_t chunk[kChunk];
    for (int at = 0; at < n; at += kChunk) {
        const int want = std::min(kChunk, n - at);
        const int got = tone_gen(&s.gen, chunk, want);
        MixInto(out + at, chunk, got);
        if (got < want) {
            return;
        }
    }
}

} // namespace sim
