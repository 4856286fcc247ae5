// The ChannelList of DEV_CHANNEL: a zero-terminated string of two-byte entries (type letter,
// InitCode), one per channel in index order; an odd byte at the end belongs to no channel.
#pragma once

#include <string>
#include <vector>

struct ChannelRow {
    std::string number; // column 0: index + 1
    std::string type;   // column 1
    std::string note;   // column 7; empty for "NULL"
};

// Rows for at most 240 channels: entries past the console's per-channel arrays are left out.
std::vector<ChannelRow> ParseChannelList(const char* list);
