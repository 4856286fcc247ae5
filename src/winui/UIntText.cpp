/*
 * Reads a field by trimming blanks, then adding up its digits, and words the prompt for a range.
 */
#include "winui/UIntText.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

bool ParseUInt32(const std::string& text, uint32_t& value) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    if (begin == end) {
        return false;
    }
    uint64_t result = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        // The limit is tested after each digit, so result stays below 4294967296 * 10 here and 64
        // bits suffice. value is written only on success.
        result = result * 10 + static_cast<uint64_t>(text[i] - '0');
        if (result > UINT32_MAX) {
            return false;
        }
    }
    value = static_cast<uint32_t>(result);
    return true;
}

std::string WholeNumberPrompt(uint32_t min, uint32_t max) {
    return "Enter a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ".";
}
