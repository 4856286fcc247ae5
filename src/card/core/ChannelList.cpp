#include "card/core/ChannelList.h"

#include "card/core/EventDecode.h"
#include "card/core/TableTexts.h"

#include <algorithm>
#include <cstring>

std::vector<ChannelRow> ParseChannelList(const char* list) {
    const size_t entries = std::min(std::strlen(list) / 2, static_cast<size_t>(MAX_CHANNELS));
    std::vector<ChannelRow> rows;
    rows.reserve(entries);
    for (size_t i = 0; i < entries; ++i) {
        ChannelRow row;
        row.number = std::to_string(i + 1);
        row.type = ChannelTypeText(static_cast<uint8_t>(list[2 * i]));
        if (row.type != TYPE_NULL) {
            row.note = InitNoteText(static_cast<int8_t>(list[2 * i + 1]), row.type);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
