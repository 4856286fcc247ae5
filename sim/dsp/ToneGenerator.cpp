#include "dsp/Mix.h"
#include "dsp/TonePeriod.h"
#include "dsp/Tones.h"

#include <algorithm>

namespace sim {

namespace {
constexpr int kSamplesPerMs = 8;
} // namespace

// spandsp's tone_gen makes each tone's period once (TonePeriodOf); the generator copies it
// with its own phase, which is cheaper than any library's oscillator, and steps the cadence
// as tone_gen does: on, off, on, off, a step of 0 ms ending the cycle, the phase held while off.
struct ToneGenerator::State {
    int code = 0;
    std::shared_ptr<const TonePeriod> period;
    int phase = 0;
    int steps[4] = {};
    int step = 0;
    int position = 0;
};

ToneGenerator::ToneGenerator() : m_state(std::make_unique<State>()) {}

ToneGenerator::~ToneGenerator() = default;

void ToneGenerator::Set(int countryIndex, int toneCode) {
    State& s = *m_state;
    const ToneDef* tone = ToneOf(countryIndex, toneCode);
    s.code = tone != nullptr ? toneCode : 0;
    s.phase = 0;
    s.step = 0;
    s.position = 0;
    if (tone == nullptr) {
        s.period.reset();
        return;
    }
    s.period = TonePeriodOf(*tone);
    const int* c = tone->cadenceMs;
    // A steady tone is one long "on" step, repeated.
    const bool steady = c[0] == 0;
    for (int i = 0; i < 4; ++i) {
        s.steps[i] = steady ? (i == 0 ? 1000 * kSamplesPerMs : 0) : c[i] * kSamplesPerMs;
    }
}

int ToneGenerator::Code() const {
    return m_state->code;
}

void ToneGenerator::Generate(int16_t* out, int n) {
    State& s = *m_state;
    if (s.code == 0) {
        return;
    }
    const TonePeriod& period = *s.period;
    for (int at = 0; at < n;) {
        const int run = std::min(n - at, s.steps[s.step] - s.position);
        if ((s.step & 1) == 0) {
            for (int done = 0; done < run;) {
                const int take = std::min(run - done, TonePeriod::kRun);
                MixInto(out + at + done, period.samples.data() + s.phase, take);
                s.phase = (s.phase + take) % period.length;
                done += take;
            }
        }
        at += run;
        s.position += run;
        if (s.position >= s.steps[s.step]) {
            s.position = 0;
            if (++s.step > 3 || s.steps[s.step] == 0) {
                s.step = 0;
            }
        }
    }
}

} // namespace sim
