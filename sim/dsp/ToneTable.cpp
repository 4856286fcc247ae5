// Call-progress tones of the console's 71 countries, after ITU-T E.180 Supplement 2 as far as
// we know it. docs/tones.md gives each entry's source and marks the ones not confirmed.
#include "dsp/Tones.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace sim {

namespace {

// Times in ms, in the order ToneDef::cadenceMs takes them. Steps left out stay 0, so {500, 500} is
// a single on/off pair and an empty {} is a continuous tone.
struct Cadence {
    int on1 = 0;
    int off1 = 0;
    int on2 = 0;
    int off2 = 0;
};

// Levels in dBm0 per frequency where a country's own figures are not known: a house choice,
// not a published one, that keeps dial tone the loudest as the precise tones do.
constexpr int kDial = -13;
// 3 dB under kDial, so a single-frequency dial tone stays louder than the tones that follow it.
constexpr int kProgress = -16;     // busy, ring-back, congestion
// Two frequencies of equal level carry 3 dB more power together than one alone, so -16 each gives
// about -13 in total, the same as kDial.
constexpr int kPairDial = -16;     // each of two frequencies
// By the same sum, -19 each gives about -16 in total, which matches kProgress.
constexpr int kPairProgress = -19; // each of two frequencies
// Congestion where it has busy tone's frequency and cadence and differs only in its level.
constexpr int kQuietCongestion = kProgress - 10;
// Depth of the modulated tones, in percent.
constexpr int kDepth = 50;

// The zero frequency, modulation rate and depth mark those features as absent. IsMakeable insists
// on a zero depth when the rate is zero, so the two belong together.
constexpr ToneDef Single(int hz, int dbm0, Cadence c = {}) {
    return ToneDef{hz, 0, {c.on1, c.off1, c.on2, c.off2}, dbm0, 0, 0, 0};
}

// Both frequencies get the same level; a tone with unequal levels has to be written as a ToneDef
// directly.
constexpr ToneDef Pair(int hz1, int hz2, int dbm0, Cadence c = {}) {
    return ToneDef{hz1, hz2, {c.on1, c.off1, c.on2, c.off2}, dbm0, dbm0, 0, 0};
}

// The modulating rate goes into modulationHz, not freq2. IsMakeable refuses a modulated tone that
// also has a second frequency, so freq2 must stay 0 here.
constexpr ToneDef Modulated(int hz, int byHz, int dbm0, Cadence c = {}) {
    return ToneDef{hz, 0, {c.on1, c.off1, c.on2, c.off2}, dbm0, 0, byHz, kDepth};
}

// The unknown levels of a single-frequency country.
constexpr CountryTones Plain(const char* name, int hz, Cadence busy, Cadence ringback,
                             Cadence congestion, Cadence dial = {}) {
    // CountryTones is filled by position: dial, busy, ring-back, congestion. The dial cadence is
    // the last parameter only so that it can default to continuous, and it moves to the front
    // here.
    return CountryTones{name, Single(hz, kDial, dial), Single(hz, kProgress, busy),
                        Single(hz, kProgress, ringback), Single(hz, kProgress, congestion)};
}

// Busy tone again for congestion, at a lower level.
constexpr CountryTones QuietCongestion(const char* name, ToneDef dial, ToneDef busy,
                                       ToneDef ringback) {
    // Works on a copy, so the busy tone itself keeps its level. The new level is the fixed -16 -
    // 10 = -26 dBm0, whatever level busy has, and only the first frequency is lowered: pass a busy
    // tone without a second one.
    ToneDef congestion = busy;
    congestion.level1Dbm0 = kQuietCongestion;
    return CountryTones{name, dial, busy, ringback, congestion};
}

// The North American precise tones, with their levels.
constexpr CountryTones NorthAmerican(const char* name) {
    // Busy and congestion share 480 + 620 Hz at the same level and differ in cadence alone:
    // 500/500 against 250/250, twice as fast.
    return CountryTones{name, Pair(350, 440, -13), Pair(480, 620, -24, {500, 500}),
                        Pair(440, 480, -19, {2000, 4000}), Pair(480, 620, -24, {250, 250})};
}

// Dial, ring-back and busy or congestion of the precise tones, with other cadences.
constexpr CountryTones PreciseLike(const char* name, Cadence busy, Cadence ringback,
                                   Cadence congestion) {
    // Since busy and congestion get the same pair of frequencies and the same levels, the two
    // cadences passed in must differ for the tones to be told apart.
    return CountryTones{name, Pair(350, 440, kPairDial), Pair(480, 620, kPairProgress, busy),
                        Pair(440, 480, kPairProgress, ringback),
                        Pair(480, 620, kPairProgress, congestion)};
}

// The common European set: 425 Hz, busy 500/500, ring-back 1000/4000, congestion 250/250.
constexpr CountryTones European(const char* name) {
    // Also the source of kFallback, so a change here alters what an out-of-range country index
    // yields as well as every country listed with it.
    return Plain(name, 425, {500, 500}, {1000, 4000}, {250, 250});
}

// Two 400 ms bursts 200 ms apart, then 2 s of silence: a cycle of 3000 ms.
constexpr Cadence kDoubleRing{400, 200, 400, 2000};

// An entry's position is its countryIndex, from 0 for ARGENTINA to 70 for YEMEN, so inserting or
// reordering shifts the indices of the entries after it. Keep kCountryCount equal to the number of
// entries: with too few, the remainder would be zero-filled and CountryIndexNamed would hand
// strcmp a null name. Overrides never write here, which is what lets RestoreTones copy it back.
const CountryTones kCountries[kCountryCount] = {
    Plain("ARGENTINA", 425, {300, 200}, {1000, 4000}, {200, 200}),
    QuietCongestion("AUSTRALIA", Modulated(425, 25, kDial), Single(425, kProgress, {375, 375}),
                    Modulated(425, 25, kProgress, kDoubleRing)),
    Plain("AUSTRIA", 420, {400, 400}, {1000, 5000}, {200, 200}),
    Plain("BAHRAIN", 425, {500, 500}, {1000, 2000}, {250, 250}),
    Plain("BELGIUM", 425, {500, 500}, {1000, 3000}, {167, 167}),
    Plain("BRAZIL", 425, {250, 250}, {1000, 4000}, {750, 250, 250, 250}),
    European("BULGARIA"),
    NorthAmerican("CANADA"),
    Plain("CHILE", 400, {500, 500}, {1000, 3000}, {200, 200}),
    Plain("CHINA", 450, {350, 350}, {1000, 4000}, {700, 700}),
    Plain("COLUMBIA", 425, {250, 250}, {1000, 4000}, {500, 500}),
    European("CROATIA"),
    {"CYPRUS", Pair(350, 450, kPairDial), Single(400, kProgress, {500, 500}),
     Single(400, kProgress, {1500, 3000}), Single(400, kProgress, {250, 250})},
    Plain("CZECH", 425, {330, 330}, {1000, 4000}, {165, 165}, {330, 330, 660, 660}),
    QuietCongestion("DENMARK", Single(425, kDial), Single(425, kProgress, {250, 250}),
                    Single(425, kProgress, {1000, 4000})),
    European("ECUADOR"),
    {"EGYPT", Pair(350, 440, kPairDial), Single(425, kProgress, {500, 500}),
     Single(425, kProgress, {2000, 1000}), Single(425, kProgress, {250, 250})},
    European("ELSALVADOR"),
    Plain("FINLAND", 425, {300, 300}, {1000, 4000}, {200, 200}),
    Plain("FRANCE", 440, {500, 500}, {1500, 3500}, {250, 250}),
    Plain("GERMANY", 425, {480, 480}, {1000, 4000}, {240, 240}),
    Plain("GREECE", 425, {300, 300}, {1000, 4000}, {150, 150}, {200, 300, 700, 800}),
    NorthAmerican("GUAM"),
    PreciseLike("HONGKONG", {500, 500}, {400, 200, 400, 3000}, {250, 250}),
    QuietCongestion("HUNGARY", Single(425, kDial), Single(425, kProgress, {300, 300}),
                    Single(425, kProgress, {1250, 3750})),
    Plain("ICELAND", 425, {500, 500}, {1200, 4600}, {200, 200}),
    {"INDIA", Modulated(400, 25, kDial), Single(400, kProgress, {750, 750}),
     Modulated(400, 25, kProgress, kDoubleRing), Single(400, kProgress, {250, 250})},
    European("INDONESIA"),
    {"IRELAND", Single(425, kDial), Single(425, kProgress, {500, 500}),
     Pair(400, 450, kPairProgress, kDoubleRing), Single(425, kProgress, {400, 350, 225, 525})},
    Plain("ISRAEL", 400, {500, 500}, {1000, 3000}, {250, 250}),
    Plain("ITALY", 425, {500, 500}, {1000, 4000}, {200, 200}, {200, 200, 600, 1000}),
    QuietCongestion("JAPAN", Single(400, kDial), Single(400, kProgress, {500, 500}),
                    Modulated(400, 16, kProgress, {1000, 2000})),
    European("JORDAN"),
    Plain("KAZAKHSTAN", 425, {400, 400}, {800, 3200}, {200, 200}),
    European("KUWAIT"),
    Plain("LATVIA", 425, {400, 400}, {1000, 4000}, {200, 200}),
    European("LEBANON"),
    European("LUXEMBOURG"),
    European("MACAO"),
    Plain("MALAYSIA", 425, {500, 500}, kDoubleRing, {250, 250}),
    Plain("MALTA", 425, {500, 500}, kDoubleRing, {250, 250}),
    QuietCongestion("MEXICO", Single(425, kDial), Single(425, kProgress, {250, 250}),
                    Single(425, kProgress, {1000, 4000})),
    European("MOROCCO"),
    European("NETHERLANDS"),
    {"NEWZEALAND", Single(400, kDial), Single(400, kProgress, {500, 500}),
     Pair(400, 450, kPairProgress, kDoubleRing), Single(400, kProgress, {250, 250})},
    Plain("NIGERIA", 400, {500, 500}, {1000, 2000}, {250, 250}),
    Plain("NORWAY", 425, {500, 500}, {1000, 4000}, {200, 200}),
    European("OMAN"),
    Plain("PAKISTAN", 400, {750, 750}, {1000, 2000}, {250, 250}),
    European("PERU"),
    {"PHILIPPINES", Single(425, kDial), Pair(480, 620, kPairProgress, {500, 500}),
     Pair(440, 480, kPairProgress, {2000, 4000}), Pair(480, 620, kPairProgress, {250, 250})},
    European("POLAND"),
    Plain("PORTUGAL", 425, {500, 500}, {1000, 5000}, {200, 200}),
    QuietCongestion("ROMANIA", Single(450, kDial), Single(450, kProgress, {167, 167}),
                    Single(450, kProgress, {1850, 4150})),
    Plain("RUSSIA", 425, {400, 400}, {800, 3200}, {200, 200}),
    Plain("SAUDIARABIA", 425, {500, 500}, {1200, 4600}, {250, 250}),
    Plain("SINGAPORE", 425, {750, 750}, kDoubleRing, {250, 250}),
    Plain("SLOVAKIA", 425, {330, 330}, {1000, 4000}, {165, 165}, {330, 330, 660, 660}),
    European("SLOVENIA"),
    {"SOUTHAFRICA", Modulated(400, 33, kDial), Single(400, kProgress, {500, 500}),
     Modulated(400, 33, kProgress, kDoubleRing), Single(400, kProgress, {250, 250})},
    PreciseLike("SOUTHKOREA", {500, 500}, {1000, 2000}, {300, 200}),
    Plain("SPAIN", 425, {200, 200}, {1500, 3000}, {200, 200, 200, 600}),
    Plain("SWEDEN", 425, {250, 250}, {1000, 5000}, {250, 750}),
    European("SWITZERLAND"),
    European("SYRIA"),
    NorthAmerican("TAIWAN"),
    Plain("THAILAND", 400, {500, 500}, {1000, 4000}, {300, 300}),
    QuietCongestion("UAE", Pair(350, 440, kPairDial), Single(400, kProgress, {375, 375}),
                    Pair(400, 450, kPairProgress, kDoubleRing)),
    {"UK", Pair(350, 440, kPairDial), Single(400, kProgress, {375, 375}),
     Pair(400, 450, kPairProgress, kDoubleRing), Single(400, kProgress, {400, 350, 225, 525})},
    NorthAmerican("USA"),
    European("YEMEN"),
};

// Kept outside the table, so neither OverrideTone nor RestoreTones touches it.
const CountryTones kFallback = European("");

} // namespace

// The code is the position in kNames. Codes outside 0..4 get an empty string rather than null, and
// the returned literals live as long as the program.
const char* ToneName(int toneCode) {
    static const char* const kNames[] = {"", "dial", "busy", "ringback", "congestion"};
    return toneCode >= 0 && toneCode <= 4 ? kNames[toneCode] : "";
}

namespace {

// The table in use: the built-in one, with the bench's overrides.
std::array<CountryTones, kCountryCount>& Active() {
    // Filled from kCountries on the first call, whichever function makes it. The language makes
    // that first fill happen once even with several threads; later writes to the array have no
    // lock.
    static std::array<CountryTones, kCountryCount> active = [] {
        std::array<CountryTones, kCountryCount> a{};
        std::copy(std::begin(kCountries), std::end(kCountries), a.begin());
        return a;
    }();
    // The same array on every call, so references and pointers into it stay valid, though an
    // override or a restore changes what they show.
    return active;
}

// Shared by OverrideTone, which writes through the pointer, and ToneOf, which only reads; hence
// the non-const parameter. Code 0, no tone, gets nullptr like an unknown code.
ToneDef* ToneIn(CountryTones& c, int toneCode) {
    switch (toneCode) {
    case 1:
        return &c.dial;
    case 2:
        return &c.busy;
    case 3:
        return &c.ringback;
    case 4:
        return &c.congestion;
    default:
        return nullptr;
    }
}

// Gatekeeper for OverrideTone: a tone is accepted only if every field is in range and the fields
// agree with each other. All bounds are inclusive.
bool IsMakeable(const ToneDef& t) {
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    bool cadence = true;
    // Each step may last 0 to 30000 ms; one negative or longer step rejects the whole tone.
    for (int ms : t.cadenceMs) {
        cadence = cadence && in(ms, 0, 30000);
    }
    // A negative rate counts as modulated too, and then fails the 1..100 check below.
    const bool modulated = t.modulationHz != 0;
    // The first pause needs a first burst: {0, 500} is refused, while {0, 0} passes as continuous.
    // A modulated tone needs a rate and a depth of 1..100 and no second frequency; an unmodulated
    // one must have depth 0, so a depth of 50 without a rate is refused.
    return in(t.freq1, 1, 3999) && in(t.freq2, 0, 3999) && cadence &&
           (t.cadenceMs[0] != 0 || t.cadenceMs[1] == 0) && in(t.level1Dbm0, -60, 0) &&
           in(t.level2Dbm0, -60, 0) &&
           (modulated ? in(t.modulationHz, 1, 100) && in(t.modulationDepth, 1, 100) && t.freq2 == 0
                      : t.modulationDepth == 0);
}

} // namespace

// Gives a reference into the live table, so a later override shows through it; copy the result to
// keep the present tones.
const CountryTones& TonesOf(int countryIndex) {
    return countryIndex >= 0 && countryIndex < kCountryCount ? Active()[countryIndex] : kFallback;
}

// Compares exactly, case included, with the table's own spelling, such as "UAE" or "NEWZEALAND".
// The built-in table serves because overrides replace tones and leave names alone. The name must
// not be null.
int CountryIndexNamed(const char* name) {
    for (int i = 0; i < kCountryCount; ++i) {
        if (std::strcmp(kCountries[i].name, name) == 0) {
            return i;
        }
    }
    return -1;
}

// Every check comes before the write, so a false return leaves the table as it was.
bool OverrideTone(int countryIndex, int toneCode, const ToneDef& tone) {
    if (countryIndex < 0 || countryIndex >= kCountryCount || !IsMakeable(tone)) {
        return false;
    }
    // Safe to index only after the range check above, since the array's operator[] makes none. The
    // code is checked last, by ToneIn returning nullptr.
    ToneDef* slot = ToneIn(Active()[countryIndex], toneCode);
    if (slot == nullptr) {
        return false;
    }
    *slot = tone;
    // The replacement holds until the next override of the same tone or until RestoreTones.
    return true;
}

// Undoes the overrides of all countries at once. The values are copied into the existing array, so
// pointers from ToneOf stay valid and show the built-in tones again.
void RestoreTones() {
    std::copy(std::begin(kCountries), std::end(kCountries), Active().begin());
}

// An unknown country still gives a tone: index 99 with code 2 yields the fallback's busy tone, 425
// Hz at 500/500. Only a code outside 1..4 gives nullptr.
const ToneDef* ToneOf(int countryIndex, int toneCode) {
    // The fallback is never overridden: a copy of it serves the look-up.
    static CountryTones fallback = kFallback;
    // The same range test as in TonesOf, so both functions switch to the fallback for the same
    // indices.
    const bool known = countryIndex >= 0 && countryIndex < kCountryCount;
    return ToneIn(known ? Active()[countryIndex] : fallback, toneCode);
}

} // namespace sim
