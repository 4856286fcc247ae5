// Call-progress tones of the console's 71 countries, after ITU-T E.180 as far as we know it.
// Countries marked "defaults" have no entry of their own and use 425 Hz with the common
// European cadences. Modulated tones are approximated by their carrier or as two
// frequencies; see docs/simulator-audio.md.
#include "dsp/Tones.h"

namespace sim {

namespace {

constexpr ToneDef T(int f1, int f2 = 0, int on1 = 0, int off1 = 0, int on2 = 0, int off2 = 0) {
    return ToneDef{f1, f2, {on1, off1, on2, off2}, f2 != 0 ? -16 : -13};
}

constexpr ToneDef C(int f1, int on1, int off1, int on2 = 0, int off2 = 0) {
    return T(f1, 0, on1, off1, on2, off2);
}

// North American plan: precise tones.
constexpr CountryTones NorthAmerican(const char* name) {
    return CountryTones{name, T(350, 440), T(480, 620, 500, 500), T(440, 480, 2000, 4000),
                        T(480, 620, 250, 250)};
}

constexpr CountryTones European(const char* name) {
    return CountryTones{name, C(425, 0, 0), C(425, 500, 500), C(425, 1000, 4000), C(425, 250, 250)};
}

const CountryTones kCountries[kCountryCount] = {
    {"ARGENTINA", C(425, 0, 0), C(425, 300, 200), C(425, 1000, 4000), C(425, 200, 200)},
    {"AUSTRALIA", T(400, 425), C(425, 375, 375), T(400, 450, 400, 200, 400, 2000),
     C(425, 375, 375)},
    {"AUSTRIA", C(450, 0, 0), C(450, 400, 400), C(450, 1000, 5000), C(450, 200, 200)},
    {"BAHRAIN", C(425, 0, 0), C(425, 500, 500), C(425, 1000, 2000), C(425, 250, 250)},
    {"BELGIUM", C(425, 0, 0), C(425, 500, 500), C(425, 1000, 3000), C(425, 167, 167)},
    {"BRAZIL", C(425, 0, 0), C(425, 250, 250), C(425, 1000, 4000), C(425, 750, 250, 250, 250)},
    {"BULGARIA", C(425, 0, 0), C(425, 500, 500), C(425, 1000, 4000), C(425, 250, 250)},
    NorthAmerican("CANADA"),
    {"CHILE", C(400, 0, 0), C(400, 500, 500), C(400, 1000, 3000), C(400, 200, 200)},
    {"CHINA", C(450, 0, 0), C(450, 350, 350), C(450, 1000, 4000), C(450, 700, 700)},
    {"COLUMBIA", C(425, 0, 0), C(425, 250, 250), C(425, 1000, 4000), C(425, 500, 500)},
    {"CROATIA", C(425, 0, 0), C(425, 500, 500), C(425, 1000, 4000), C(425, 250, 250)},
    {"CYPRUS", T(350, 450), C(400, 500, 500), C(400, 1500, 3000), C(400, 250, 250)},
    {"CZECH", C(425, 330, 330, 660, 660), C(425, 330, 330), C(425, 1000, 4000), C(425, 165, 165)},
    {"DENMARK", C(425, 0, 0), C(425, 250, 250), C(425, 1000, 4000), C(425, 250, 250)},
    European("ECUADOR"), // defaults
    {"EGYPT", T(350, 440), C(425, 500, 500), C(425, 2000, 1000), C(425, 250, 250)},
    European("ELSALVADOR"), // defaults
    {"FINLAND", C(425, 0, 0), C(425, 300, 300), C(425, 1000, 4000), C(425, 200, 200)},
    {"FRANCE", C(440, 0, 0), C(440, 500, 500), C(440, 1500, 3500), C(440, 250, 250)},
    {"GERMANY", C(425, 0, 0), C(425, 480, 480), C(425, 1000, 4000), C(425, 240, 240)},
    {"GREECE", C(425, 200, 300, 700, 800), C(425, 300, 300), C(425, 1000, 4000), C(425, 150, 150)},
    NorthAmerican("GUAM"),
    {"HONGKONG", T(350, 440), T(480, 620, 500, 500), T(440, 480, 400, 200, 400, 3000),
     T(480, 620, 250, 250)},
    {"HUNGARY", C(425, 0, 0), C(425, 300, 300), C(425, 1250, 3750), C(425, 300, 300)},
    {"ICELAND", C(425, 0, 0), C(425, 500, 500), C(425, 1200, 4600), C(425, 200, 200)},
    {"INDIA", C(400, 0, 0), C(400, 750, 750), T(400, 450, 400, 200, 400, 2000), C(400, 250, 250)},
    {"INDONESIA", C(425, 0, 0), C(425, 500, 500), C(425, 1000, 4000), C(425, 250, 250)},
    {"IRELAND", C(425, 0, 0), C(425, 500, 500), T(400, 450, 400, 200, 400, 2000),
     C(425, 400, 350, 225, 525)},
    {"ISRAEL", C(400, 0, 0), C(400, 500, 500), C(400, 1000, 3000), C(400, 250, 250)},
    {"ITALY", C(425, 200, 200, 600, 1000), C(425, 500, 500), C(425, 1000, 4000), C(425, 200, 200)},
    {"JAPAN", C(400, 0, 0), C(400, 500, 500), C(400, 1000, 2000), C(400, 500, 500)},
    European("JORDAN"),
    {"KAZAKHSTAN", C(425, 0, 0), C(425, 400, 400), C(425, 800, 3200), C(425, 200, 200)},
    European("KUWAIT"),
    {"LATVIA", C(425, 0, 0), C(425, 400, 400), C(425, 1000, 4000), C(425, 200, 200)},
    European("LEBANON"),
    European("LUXEMBOURG"),
    European("MACAO"), // defaults
    {"MALAYSIA", C(425, 0, 0), C(425, 500, 500), C(425, 400, 200, 400, 2000), C(425, 250, 250)},
    {"MALTA", C(425, 0, 0), C(425, 500, 500), C(425, 400, 200, 400, 2000), C(425, 250, 250)},
    {"MEXICO", C(425, 0, 0), C(425, 250, 250), C(425, 1000, 4000), C(425, 250, 250)},
    European("MOROCCO"),
    European("NETHERLANDS"),
    {"NEWZEALAND", C(400, 0, 0), C(400, 500, 500), T(400, 450, 400, 200, 400, 2000),
     C(400, 250, 250)},
    {"NIGERIA", C(400, 0, 0), C(400, 500, 500), C(400, 1000, 2000), C(400, 250, 250)},
    {"NORWAY", C(425, 0, 0), C(425, 500, 500), C(425, 1000, 4000), C(425, 200, 200)},
    European("OMAN"),
    {"PAKISTAN", C(400, 0, 0), C(400, 750, 750), C(400, 1000, 2000), C(400, 250, 250)},
    European("PERU"), // defaults
    {"PHILIPPINES", C(425, 0, 0), T(480, 620, 500, 500), T(440, 480, 2000, 4000),
     T(480, 620, 250, 250)},
    European("POLAND"),
    {"PORTUGAL", C(425, 0, 0), C(425, 500, 500), C(425, 1000, 5000), C(425, 200, 200)},
    {"ROMANIA", C(450, 0, 0), C(450, 167, 167), C(450, 1850, 4150), C(450, 167, 167)},
    {"RUSSIA", C(425, 0, 0), C(425, 400, 400), C(425, 800, 3200), C(425, 200, 200)},
    {"SAUDIARABIA", C(425, 0, 0), C(425, 500, 500), C(425, 1200, 4600), C(425, 250, 250)},
    {"SINGAPORE", C(425, 0, 0), C(425, 750, 750), C(425, 400, 200, 400, 2000), C(425, 250, 250)},
    {"SLOVAKIA", C(425, 330, 330, 660, 660), C(425, 330, 330), C(425, 1000, 4000),
     C(425, 165, 165)},
    European("SLOVENIA"),
    {"SOUTHAFRICA", C(400, 0, 0), C(400, 500, 500), T(400, 450, 400, 200, 400, 2000),
     C(400, 250, 250)},
    {"SOUTHKOREA", T(350, 440), T(480, 620, 500, 500), T(440, 480, 1000, 2000),
     T(480, 620, 300, 200)},
    {"SPAIN", C(425, 0, 0), C(425, 200, 200), C(425, 1500, 3000), C(425, 200, 200, 200, 600)},
    {"SWEDEN", C(425, 0, 0), C(425, 250, 250), C(425, 1000, 5000), C(425, 250, 750)},
    European("SWITZERLAND"),
    European("SYRIA"), // defaults
    NorthAmerican("TAIWAN"),
    {"THAILAND", C(400, 0, 0), C(400, 500, 500), C(400, 1000, 4000), C(400, 300, 300)},
    {"UAE", T(350, 440), C(400, 375, 375), T(400, 450, 400, 200, 400, 2000), C(400, 375, 375)},
    {"UK", T(350, 440), C(400, 375, 375), T(400, 450, 400, 200, 400, 2000),
     C(400, 400, 350, 225, 525)},
    NorthAmerican("USA"),
    European("YEMEN"), // defaults
};

const CountryTones kFallback = European("");

} // namespace

const char* ToneName(int toneCode) {
    static const char* const kNames[] = {"", "dial", "busy", "ringback", "congestion"};
    return toneCode >= 0 && toneCode <= 4 ? kNames[toneCode] : "";
}

const CountryTones& TonesOf(int countryIndex) {
    return countryIndex >= 0 && countryIndex < kCountryCount ? kCountries[countryIndex] : kFallback;
}

const ToneDef* ToneOf(int countryIndex, int toneCode) {
    const CountryTones& c = TonesOf(countryIndex);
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

} // namespace sim
