// The fixed contents the console window is set up with: the country list and the channel
// table's columns.
#pragma once

#include "vardex/countries.h"

#include <array>

// In the card's order: the index, not the name, goes to the card at open.
inline constexpr const auto& CountryNames = vardex::kCountryNames;

inline constexpr int DEFAULT_COUNTRY = 30; // "ITALY"

struct ChannelColumn {
    unsigned titleId; // string resource
    int format;       // CListCtrl::LVCFMT_*
    int width;        // pixels
};

extern const std::array<ChannelColumn, 8> ChannelColumns;
