// The countries a card can be opened for, in the card's order: OpenParams::countryIndex is an
// index into this list. The console lists them, the simulated card's tone table follows them.
#pragma once

#include <array>

namespace vardex {

inline constexpr std::array<const char*, 71> kCountryNames = {
    "ARGENTINA",  "AUSTRALIA",   "AUSTRIA",     "BAHRAIN",     "BELGIUM",  "BRAZIL",
    "BULGARIA",   "CANADA",      "CHILE",       "CHINA",       "COLUMBIA", "CROATIA",
    "CYPRUS",     "CZECH",       "DENMARK",     "ECUADOR",     "EGYPT",    "ELSALVADOR",
    "FINLAND",    "FRANCE",      "GERMANY",     "GREECE",      "GUAM",     "HONGKONG",
    "HUNGARY",    "ICELAND",     "INDIA",       "INDONESIA",   "IRELAND",  "ISRAEL",
    "ITALY",      "JAPAN",       "JORDAN",      "KAZAKHSTAN",  "KUWAIT",   "LATVIA",
    "LEBANON",    "LUXEMBOURG",  "MACAO",       "MALAYSIA",    "MALTA",    "MEXICO",
    "MOROCCO",    "NETHERLANDS", "NEWZEALAND",  "NIGERIA",     "NORWAY",   "OMAN",
    "PAKISTAN",   "PERU",        "PHILIPPINES", "POLAND",      "PORTUGAL", "ROMANIA",
    "RUSSIA",     "SAUDIARABIA", "SINGAPORE",   "SLOVAKIA",    "SLOVENIA", "SOUTHAFRICA",
    "SOUTHKOREA", "SPAIN",       "SWEDEN",      "SWITZERLAND", "SYRIA",    "TAIWAN",
    "THAILAND",   "UAE",         "UK",          "USA",         "YEMEN",
};

} // namespace vardex
