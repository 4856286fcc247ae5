// Call-progress tones per country: the table, a generator and a recogniser.
#pragma once

#include "vardex/countries.h"

#include <cstdint>
#include <memory>

namespace sim {

inline constexpr int kCountryCount = static_cast<int>(vardex::kCountryNames.size());
// Steps a cadence may have: the longest published one in use has six (three bursts and their
// pauses); JAPAN's ten-step dial tone variant would fit too.
inline constexpr int kMaxCadenceSteps = 12;

// One tone: one or two frequencies, or one frequency amplitude-modulated by another, each
// at its own level, with an on/off cadence in ms ({0} is continuous). A burst may be quieter
// than the tone's levels (AUSTRALIA's congestion: every second one 10 dB down).
struct ToneDef {
    int freq1;                       // Hz; the carrier of a modulated tone
    int freq2;                       // Hz of the second frequency; 0 for none
    int cadenceMs[kMaxCadenceSteps]; // on, off, on, off, ...; the first 0 ends the cycle
    int level1Dbm0;                  // of freq1 (of the carrier when modulated)
    int level2Dbm0;                  // of freq2
    int modulationHz;                // freq1 modulated at this rate (freq2 is then 0); 0 none
    int modulationDepth;             // percent
    int stepDb[kMaxCadenceSteps];    // each burst's level against the tone's, 0 or below
};

// The steps of one cycle of the tone's cadence: 0 for a steady tone.
int CadenceSteps(const ToneDef& tone);

struct CountryTones {
    const char* name;
    ToneDef dial;
    ToneDef busy;
    ToneDef ringback;
    ToneDef congestion;
};

// toneCode 0..4: "", "dial", "busy", "ringback", "congestion"; anything else "".
const char* ToneName(int toneCode);

// countryIndex outside 0..70 falls back to the 425 Hz European defaults.
const CountryTones& TonesOf(int countryIndex);
// The tone of code 1..4 for a country, nullptr for other codes.
const ToneDef* ToneOf(int countryIndex, int toneCode);

// The bench's overrides of the table: the index of a country by its name (-1 for none),
// one tone replaced (false for a code other than 1..4 or a tone that cannot be made), and the
// built-in table back. Not to be called while a generator or recogniser is in use.
int CountryIndexNamed(const char* name);
bool OverrideTone(int countryIndex, int toneCode, const ToneDef& tone);
void RestoreTones();

class ToneGenerator {
public:
    ToneGenerator();
    ~ToneGenerator();
    ToneGenerator(const ToneGenerator&) = delete;
    ToneGenerator& operator=(const ToneGenerator&) = delete;

    // toneCode: 0 none, 1 dial, 2 busy, 3 ring-back, 4 congestion. Restarts the cadence.
    void Set(int countryIndex, int toneCode);
    int Code() const;
    // Adds the tone with its cadence into out, saturating.
    void Generate(int16_t* out, int n);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

class ToneRecognizer {
public:
    explicit ToneRecognizer(int countryIndex);
    ~ToneRecognizer();
    ToneRecognizer(const ToneRecognizer&) = delete;
    ToneRecognizer& operator=(const ToneRecognizer&) = delete;

    void Feed(const int16_t* in, int n);
    // The tone code 1..4 recognised from its frequencies and cadence, 0 for none.
    int Current() const;
    void Reset();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace sim
