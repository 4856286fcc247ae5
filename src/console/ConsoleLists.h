// The fixed contents the console window is set up with: the country list and the channel
// table's columns.
#pragma once

#include <array>

// In the card's order: the index, not the name, goes to the card at open.
extern const std::array<const char*, 71> CountryNames;

inline constexpr int DEFAULT_COUNTRY = 30; // "ITALY"

struct ChannelColumn {
    unsigned titleId; // string resource
    int format;       // CListCtrl::LVCFMT_*
    int width;        // pixels
};

extern const std::array<ChannelColumn, 8> ChannelColumns;
