// Call-progress tones of the console's 71 countries as published: the ITU's list of tones used
// in national networks, and a few other sources where it is silent. docs/tones.md gives each
// entry's source and the variant chosen, and marks the entries kept for want of a source.
#include "dsp/Tones.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace sim {

namespace {

// On and off steps in ms; none is a steady tone.
struct Cadence {
    int ms[kMaxCadenceSteps] = {};
};

// Levels in dBm0 per frequency where no source gives one: a house choice, not a published
// one, that keeps dial tone the loudest as the precise tones do.
constexpr int kDial = -13;
constexpr int kProgress = -16;     // busy, ring-back, congestion
constexpr int kPairDial = -16;     // each of two frequencies
constexpr int kPairProgress = -19; // each of two frequencies
// RUSSIA's busy, ring-back and congestion: its rules give -15 to -5 dB, read as dBm0; the
// house level brought into that range.
constexpr int kRussia = -15;
// Depth of the modulated tones whose depth is not published, in percent.
constexpr int kDepth = 50;

constexpr ToneDef Tone(int hz1, int hz2, int dbm1, int dbm2, const Cadence& c, int byHz = 0,
                       int depth = 0) {
    ToneDef t{};
    t.freq1 = hz1;
    t.freq2 = hz2;
    for (int i = 0; i < kMaxCadenceSteps; ++i) {
        t.cadenceMs[i] = c.ms[i];
    }
    t.level1Dbm0 = dbm1;
    t.level2Dbm0 = dbm2;
    t.modulationHz = byHz;
    t.modulationDepth = depth;
    return t;
}

constexpr ToneDef Single(int hz, int dbm0, const Cadence& c = {}) {
    return Tone(hz, 0, dbm0, 0, c);
}

constexpr ToneDef Pair(int hz1, int hz2, int dbm0, const Cadence& c = {}) {
    return Tone(hz1, hz2, dbm0, dbm0, c);
}

constexpr ToneDef Modulated(int hz, int byHz, int dbm0, const Cadence& c = {}, int depth = kDepth) {
    return Tone(hz, 0, dbm0, 0, c, byHz, depth);
}

// A two-step tone with every second burst `db` quieter: its cycle is two of its bursts.
constexpr ToneDef EverySecondBurstDown(ToneDef t, int db) {
    t.cadenceMs[2] = t.cadenceMs[0];
    t.cadenceMs[3] = t.cadenceMs[1];
    t.stepDb[2] = -db;
    return t;
}

// The house levels of a single-frequency country.
constexpr CountryTones Plain(const char* name, int hz, const Cadence& busy, const Cadence& ringback,
                             const Cadence& congestion, const Cadence& dial = {}) {
    return CountryTones{name, Single(hz, kDial, dial), Single(hz, kProgress, busy),
                        Single(hz, kProgress, ringback), Single(hz, kProgress, congestion)};
}

// The North American precise tones, with their levels.
constexpr CountryTones NorthAmerican(const char* name) {
    // Busy and congestion share 480 + 620 Hz at the same level and differ in cadence alone:
    // 500/500 against 250/250, twice as fast.
    return CountryTones{name, Pair(350, 440, -13), Pair(480, 620, -24, {500, 500}),
                        Pair(440, 480, -19, {2000, 4000}), Pair(480, 620, -24, {250, 250})};
}

// Dial, ring-back and busy or congestion of the precise tones, with other cadences.
constexpr CountryTones PreciseLike(const char* name, const Cadence& busy, const Cadence& ringback,
                                   const Cadence& congestion) {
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

constexpr Cadence kDoubleRing{400, 200, 400, 2000};
// Three bursts, short, shorter, then a long pause (the UK's congestion).
constexpr Cadence kUkCongestion{400, 350, 225, 525};

// AUSTRALIA's ring tone: its national standard gives 90 to 99 % for the modulation.
constexpr int kAustraliaRingDepth = 95;

constexpr ToneDef kAustraliaBusy = Single(425, kProgress, {375, 375});

constexpr CountryTones kCountries[kCountryCount] = {
    Plain("ARGENTINA", 425, {300, 200}, {1000, 4000}, {300, 400}),
    {"AUSTRALIA", Modulated(425, 25, kDial), kAustraliaBusy,
     Modulated(425, 25, kProgress, kDoubleRing, kAustraliaRingDepth),
     EverySecondBurstDown(kAustraliaBusy, 10)},
    Plain("AUSTRIA", 420, {400, 400}, {1000, 5000}, {200, 200}),
    Plain("BAHRAIN", 425, {375, 375}, kDoubleRing, kUkCongestion),
    Plain("BELGIUM", 425, {500, 500}, {1000, 3000}, {167, 167}),
    Plain("BRAZIL", 425, {250, 250}, {1000, 4000}, {750, 250, 250, 250}),
    European("BULGARIA"),
    NorthAmerican("CANADA"),
    Plain("CHILE", 400, {500, 500}, {1000, 3000}, {200, 200}),
    Plain("CHINA", 450, {350, 350}, {1000, 4000}, {700, 700}),
    Plain("COLUMBIA", 425, {250, 250}, {1000, 4500}, {100, 250, 350, 250, 650, 250}),
    Plain("CROATIA", 425, {500, 500}, {1000, 4000}, {250, 250}, {200, 300, 700, 800}),
    {"CYPRUS", Pair(350, 450, kPairDial), Single(425, kProgress, {500, 500}),
     Single(425, kProgress, {1500, 3000}), Single(425, kProgress, {250, 250})},
    Plain("CZECH", 425, {330, 330}, {1000, 4000}, {165, 165}, {330, 330, 660, 660}),
    Plain("DENMARK", 425, {250, 250}, {1000, 4000}, {250, 250}),
    Plain("ECUADOR", 425, {330, 330}, {1200, 4650}, {330, 330}),
    // Dial tone has no source, busy tone's is printed as a ring-back (1000/4000): both kept.
    {"EGYPT", Pair(350, 440, kPairDial), Single(425, kProgress, {500, 500}),
     Modulated(425, 50, kProgress, {2000, 1000}), Single(450, kProgress, {500, 500})},
    Plain("ELSALVADOR", 425, {320, 320}, {1200, 4600}, {320, 320}),
    Plain("FINLAND", 425, {300, 300}, {1000, 4000}, {200, 200}),
    Plain("FRANCE", 440, {500, 500}, {1500, 3500}, {250, 250}), // congestion: no source
    Plain("GERMANY", 425, {480, 480}, {1000, 4000}, {240, 240}),
    Plain("GREECE", 425, {300, 300}, {1000, 4000}, {150, 150}, {200, 300, 700, 800}),
    NorthAmerican("GUAM"), // no source: the precise tones assumed
    PreciseLike("HONGKONG", {500, 500}, {400, 200, 400, 3000}, {250, 250}),
    Plain("HUNGARY", 425, {300, 300}, {1250, 3750}, {300, 300}),
    Plain("ICELAND", 425, {250, 250}, {1000, 4000}, {250, 250}),
    {"INDIA", Modulated(400, 25, kDial), Single(400, kProgress, {750, 750}),
     Modulated(400, 25, kProgress, kDoubleRing), Single(400, kProgress, {250, 250})},
    European("INDONESIA"),
    // Congestion: no source.
    {"IRELAND", Single(425, kDial), Single(425, kProgress, {500, 500}),
     Pair(400, 450, kPairProgress, kDoubleRing), Single(425, kProgress, kUkCongestion)},
    {"ISRAEL", Single(400, kDial), Single(400, kProgress, {500, 500}),
     Single(400, kProgress, {1000, 3000}), Single(414, kProgress, {250, 250})},
    Plain("ITALY", 425, {500, 500}, {1000, 4000}, {200, 200}, {200, 200, 600, 1000}),
    {"JAPAN", Single(400, kDial), Single(400, kProgress, {500, 500}),
     Modulated(400, 16, kProgress, {1000, 2000}), Single(400, kProgress, {500, 500})},
    {"JORDAN", Modulated(420, 40, kDial), Modulated(420, 40, kProgress, {500, 500}),
     Modulated(420, 40, kProgress, {1000, 4000}), Modulated(420, 40, kProgress, {250, 250})},
    Plain("KAZAKHSTAN", 425, {400, 400}, {800, 3200}, {200, 200}), // no source
    European("KUWAIT"),
    Plain("LATVIA", 425, {300, 300}, {1000, 4000}, {150, 150}),
    Plain("LEBANON", 425, {500, 500}, {1000, 4000}, {240, 240}),
    Plain("LUXEMBOURG", 425, {480, 480}, {1000, 4000}, {240, 240}),
    European("MACAO"),
    Plain("MALAYSIA", 425, {500, 500}, kDoubleRing, {500, 250}),
    Plain("MALTA", 425, {500, 500}, {1000, 4000}, {500, 500}, {200, 200, 600, 1000}),
    Plain("MEXICO", 425, {250, 250}, {1000, 4000}, {250, 250}),
    Plain("MOROCCO", 425, {500, 500}, {1000, 4000}, {500, 500}),
    European("NETHERLANDS"),
    {"NEWZEALAND", Single(400, kDial), Single(400, kProgress, {500, 500}),
     Pair(400, 450, kPairProgress, kDoubleRing), Single(400, kProgress, {250, 250})},
    // Ring-back at 450 Hz (or 400): a dial tone of its frequency would be heard only once it
    // had lasted longer than its 2 s burst.
    {"NIGERIA", Single(400, kDial), Single(400, kProgress, {500, 500}),
     Single(450, kProgress, {2000, 4000}), Single(400, kProgress, {250, 250})},
    Plain("NORWAY", 425, {500, 500}, {1000, 4000}, {200, 200}),
    Plain("OMAN", 425, {500, 500}, kDoubleRing, {500, 500}),
    Plain("PAKISTAN", 400, {500, 500}, {1000, 2000}, {250, 250}), // dial tone: no source
    // Ring-back is printed as 150/300: kept.
    Plain("PERU", 425, {500, 500}, {1000, 4000}, {200, 200, 200, 200, 200, 600}),
    {"PHILIPPINES", Single(425, kDial), Pair(480, 620, kPairProgress, {500, 500}),
     Pair(425, 480, kPairProgress, {1000, 4000}), Pair(480, 620, kPairProgress, {250, 250})},
    Plain("POLAND", 425, {500, 500}, {1000, 4000}, {500, 500}),
    Plain("PORTUGAL", 425, {500, 500}, {1000, 5000}, {200, 200}),
    // Congestion has no source: kept as it was, busy tone 10 dB quieter.
    {"ROMANIA", Single(450, kDial), Single(450, kProgress, {167, 167}),
     Modulated(450, 25, kProgress, {1850, 4150}), Single(450, kProgress - 10, {167, 167})},
    {"RUSSIA", Single(425, kDial), Single(425, kRussia, {400, 400}),
     Single(425, kRussia, {800, 3200}), Single(425, kRussia, {200, 200})},
    Plain("SAUDIARABIA", 425, {500, 500}, {1200, 4600}, {250, 250}),
    {"SINGAPORE", Single(425, kDial), Single(425, kProgress, {750, 750}),
     Modulated(425, 24, kProgress, kDoubleRing, 100), Single(425, kProgress, {250, 250})},
    Plain("SLOVAKIA", 425, {330, 330}, {1000, 4000}, {165, 165}, {330, 330, 660, 660}),
    Plain("SLOVENIA", 425, {500, 500}, {1000, 4000}, {200, 200}, {200, 300, 700, 800}),
    {"SOUTHAFRICA", Modulated(400, 33, kDial), Single(400, kProgress, {500, 500}),
     Modulated(400, 33, kProgress, kDoubleRing), Single(400, kProgress, {250, 250})},
    PreciseLike("SOUTHKOREA", {500, 500}, {1000, 2000}, {300, 200}),
    // Busy tone of the second kind (500/500): the first kind's 200/200 is the start of the
    // congestion's three bursts, and could not be told from it within two of its cycles.
    Plain("SPAIN", 425, {500, 500}, {1500, 3000}, {200, 200, 200, 200, 200, 600}),
    Plain("SWEDEN", 425, {250, 250}, {1000, 5000}, {250, 750}),
    Plain("SWITZERLAND", 425, {500, 500}, {1000, 4000}, {200, 200}),
    Plain("SYRIA", 450, {500, 500}, {1000, 500}, {250, 250}),
    // The precise tones' levels, which no source gives for this network.
    {"TAIWAN", Pair(350, 440, -13), Pair(480, 620, -24, {500, 500}),
     Pair(440, 480, -19, {1000, 2000}), Pair(480, 620, -24, {250, 250})},
    {"THAILAND", Modulated(400, 50, kDial), Single(400, kProgress, {500, 500}),
     Single(400, kProgress, {1000, 4000}), Single(400, kProgress, {300, 300})},
    {"UAE", Pair(350, 440, kPairDial), Single(400, kProgress, {375, 375}),
     Pair(400, 450, kPairProgress, kDoubleRing), Single(400, kProgress, kUkCongestion)},
    {"UK", Pair(350, 440, kPairDial), Single(400, kProgress, {375, 375}),
     Pair(400, 450, kPairProgress, kDoubleRing), Single(400, kProgress, kUkCongestion)},
    NorthAmerican("USA"),
    European("YEMEN"), // dial tone is printed as 102 Hz: kept
};

// Each entry's label is there for the reader; the card's list decides the order and the names.
constexpr bool FollowsTheCardsList() {
    for (int i = 0; i < kCountryCount; ++i) {
        if (std::string_view(kCountries[i].name) != vardex::kCountryNames[static_cast<size_t>(i)]) {
            return false;
        }
    }
    return true;
}
static_assert(FollowsTheCardsList(), "the tone table's countries are the card's list, in order");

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

bool IsMakeable(const ToneDef& t) {
    auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    bool cadence = true;
    for (int i = 0; i < kMaxCadenceSteps; ++i) {
        cadence = cadence && in(t.cadenceMs[i], 0, 30000) && in(t.stepDb[i], -60, 0);
    }
    const bool modulated = t.modulationHz != 0;
    return in(t.freq1, 1, 3999) && in(t.freq2, 0, 3999) && cadence &&
           (t.cadenceMs[0] != 0 || t.cadenceMs[1] == 0) && in(t.level1Dbm0, -60, 0) &&
           in(t.level2Dbm0, -60, 0) &&
           (modulated ? in(t.modulationHz, 1, 100) && in(t.modulationDepth, 1, 100) && t.freq2 == 0
                      : t.modulationDepth == 0);
}

} // namespace

int CadenceSteps(const ToneDef& tone) {
    int n = 0;
    while (n < kMaxCadenceSteps && tone.cadenceMs[n] != 0) {
        ++n;
    }
    return n;
}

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
