#include "app/StringTable.h"

#include <utility>

namespace {

const std::pair<unsigned, const char*> kStrings[] = {
    {101, "&About Probix..."},
    {102, "No."},
    {103, "Type"},
    {104, "Line Status"},
    {105, "Caller ID/Name"},
    {106, "Receive DTMF"},
    {107, "Send DTMF"},
    {108, "Tone Detected"},
    {109, "Note"},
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
