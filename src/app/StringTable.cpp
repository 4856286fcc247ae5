/*
 * Finds a resource string by scanning a small constant table from the top and returns a copy of
 * it.
 */
#include "app/StringTable.h"
#include "app/core/ResourceIds.h"

#include <utility>

namespace {

// Ids should be unique: the scan stops at the first match, so a second entry would never be seen.
const std::pair<unsigned, const char*> kStrings[] = {
    {IDS_ABOUTBOX, "&About Probix..."},
    {IDS_COL_NUMBER, "No."},
    {IDS_COL_TYPE, "Type"},
    {IDS_COL_LINE_STATUS, "Line Status"},
    {IDS_COL_CALLER, "Caller ID/Name"},
    {IDS_COL_RCV_DTMF, "Receive DTMF"},
    {IDS_COL_SND_DTMF, "Send DTMF"},
    {IDS_COL_TONE, "Tone Detected"},
    {IDS_COL_NOTE, "Note"},
};

} // namespace

std::string LoadResourceString(unsigned id) {
    for (const auto& [key, text] : kStrings) {
        if (key == id) {
            return text;
        }
    }
    return {};
}
