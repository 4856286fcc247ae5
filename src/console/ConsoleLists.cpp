#include "console/ConsoleLists.h"

#include "winui/Dialog.h"

const std::array<const char*, 71> CountryNames = {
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

const std::array<ChannelColumn, 8> ChannelColumns = {{
    {102, CListCtrl::LVCFMT_LEFT, 35},
    {103, CListCtrl::LVCFMT_LEFT, 45},
    {104, CListCtrl::LVCFMT_LEFT, 100},
    {108, CListCtrl::LVCFMT_LEFT, 120},
    {105, CListCtrl::LVCFMT_LEFT, 120},
    {106, CListCtrl::LVCFMT_LEFT, 150},
    {107, CListCtrl::LVCFMT_LEFT, 100},
    {109, CListCtrl::LVCFMT_LEFT, 200},
}};
