#include "dsp/Mix.h"
#include "dsp/SpanDsp.h"
#include "dsp/Tones.h"

#include <vector>

namespace sim {

struct ToneGenerator::State {
    int code = 0;
    tone_gen_state_t gen{};
    std::vector<int16_t> scratch;
};

ToneGenerator::ToneGenerator() : m_state(std::make_unique<State>()) {}

ToneGenerator::~ToneGenerator() = default;

void ToneGenerator::Set(int countryIndex, int toneCode) {
    const ToneDef* tone = ToneOf(countryIndex, toneCode);
    m_state->code = tone != nullptr ? toneCode : 0;
    if (tone == nullptr) {
        return;
    }
    const int* c = tone->cadenceMs;
    tone_gen_descriptor_t desc;
    if (c[0] == 0) {
        // A steady tone: one long "on" section, repeated.
        tone_gen_descriptor_init(&desc, tone->freq1, tone->levelDbm0, tone->freq2, tone->levelDbm0,
                                 1000, 0, 0, 0, 1);
    } else {
        tone_gen_descriptor_init(&desc, tone->freq1, tone->levelDbm0, tone->freq2, tone->levelDbm0,
                                 c[0], c[1], c[2], c[3], 1);
    }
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
    if (static_cast<int>(s.scratch.size()) < n) {
        s.scratch.resize(n);
    }
    int got = tone_gen(&s.gen, s.scratch.data(), n);
    MixInto(out, s.scratch.data(), got);
}

} // namespace sim
