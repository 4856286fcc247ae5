/*
 * Supplies the rows of the country list and the columns of the channel table, which OnInitDialog
 * copies into the controls in array order. Reordering either array changes what an index stands
 * for.
 */
#include "console/ConsoleLists.h"

#include "winui/Dialog.h"

// DEFAULT_COUNTRY counts from 0 in this list, and YEMEN is last at 70. With fewer than 71 names
// the tail would hold null pointers.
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

// Handlers read cells by column number, as ReadBackChannel does with COL_TYPE, so those constants
// must follow this order.
const std::array<ChannelColumn, 8> ChannelColumns = {{
    {IDS_COL_NUMBER, CListCtrl::LVCFMT_LEFT, 35},
    {IDS_COL_TYPE, CListCtrl::LVCFMT_LEFT, 45},
    {IDS_COL_LINE_STATUS, CListCtrl::LVCFMT_LEFT, 100},
    {IDS_COL_TONE, CListCtrl::LVCFMT_LEFT, 120},
    {IDS_COL_CALLER, CListCtrl::LVCFMT_LEFT, 120},
    {IDS_COL_RCV_DTMF, CListCtrl::LVCFMT_LEFT, 150},
    {IDS_COL_SND_DTMF, CListCtrl::LVCFMT_LEFT, 100},
    {IDS_COL_NOTE, CListCtrl::LVCFMT_LEFT, 200},
}};
