#include "dsp/Mix.h"
#include "dsp/TonePeriod.h"
#include "dsp/Tones.h"

#include <algorithm>
#include <array>

namespace sim {

namespace {
constexpr int kSamplesPerMs = 8;
} // namespace

// spandsp's tone_gen makes each tone's period once (TonePeriodOf); the generator copies it
// with its own phase, which is cheaper than any library's oscillator, and steps the cadence
// as tone_gen does: on, off, on, off, a step of 0 ms ending the cycle, the phase held while off.
// A cadence may be longer than tone_gen's four steps, and a quieter burst is the same period
// made at its level (the phase carries over: the frequencies are the same).
struct ToneGenerator::State {
    int code = 0;
    std::array<std::shared_ptr<const TonePeriod>, kMaxCadenceSteps> periods; // of the bursts
    int phase = 0;
    int steps[kMaxCadenceSteps] = {};
    int stepCount = 0;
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
    s.periods.fill(nullptr);
    if (tone == nullptr) {
        return;
    }
    const std::shared_ptr<const TonePeriod> period = TonePeriodOf(*tone);
    const int count = CadenceSteps(*tone);
    // A steady tone is one long "on" step, repeated.
    s.stepCount = count == 0 ? 1 : count;
    s.steps[0] = count == 0 ? 1000 * kSamplesPerMs : 0;
    for (int i = 0; i < count; ++i) {
        s.steps[i] = tone->cadenceMs[i] * kSamplesPerMs;
    }
    for (int i = 0; i < s.stepCount; i += 2) {
        if (count == 0 || tone->stepDb[i] == 0) {
            s.periods[static_cast<size_t>(i)] = period;
            continue;
        }
        ToneDef quieter = *tone;
        quieter.level1Dbm0 += tone->stepDb[i];
        quieter.level2Dbm0 += tone->stepDb[i];
        s.periods[static_cast<size_t>(i)] = TonePeriodOf(quieter);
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
    for (int at = 0; at < n;) {
        const int run = std::min(n - at, s.steps[s.step] - s.position);
        if ((s.step & 1) == 0) {
            const TonePeriod& period = *s.periods[static_cast<size_t>(s.step)];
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
            if (++s.step == s.stepCount) {
                s.step = 0;
            }
        }
    }
}

} // namespace sim
