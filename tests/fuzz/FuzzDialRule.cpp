// The dial rule read as a Receive DTMF cell grows: any characters, added one at a time, with
// the cell emptied (an off-hook) or the code read anew from the whole cell (a cell moved onto
// the row) anywhere, on any number of rows. After every step the code names what DialTarget
// and a plain reading of the rule name for the cell's text.
//
// Input: two bytes of row count (signed, little-endian), the byte that empties the cell, the
// byte that reads the code anew, then the characters.
#include "bridge/core/DialRule.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

// The rule as its words say it, on the whole text at once.
std::optional<int> ReadDial(const std::string& text, int rows) {
    if (text.size() < 2 || text.front() != '*' || text.back() != '#') {
        return std::nullopt;
    }
    uint64_t number = 0;
    for (size_t i = 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        number = number * 10 + static_cast<uint64_t>(text[i] - '0');
        if (number > std::numeric_limits<uint32_t>::max()) {
            return std::nullopt;
        }
    }
    if (number == 0 || static_cast<int64_t>(number) - 1 >= rows) {
        return std::nullopt;
    }
    return static_cast<int>(number - 1);
}

void Check(const CDialCode& code, const std::string& text, int rows) {
    if (code.Length() != text.size()) {
        std::abort();
    }
    for (int r : {rows, 240, std::numeric_limits<int>::max()}) {
        const std::optional<int> target = code.Target(r);
        if (target != DialTarget(text, r) || target != ReadDial(text, r)) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    const int rows = static_cast<int16_t>(data[0] | data[1] << 8);
    const uint8_t empty = data[2];
    const uint8_t reread = data[3];
    CDialCode code;
    std::string text;
    for (size_t i = 4; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (data[i] == empty) {
            code = CDialCode();
            text.clear();
        } else if (data[i] == reread) {
            code = CDialCode(text);
        } else {
            code.Add(c);
            text += c;
        }
        Check(code, text, rows);
    }
    return 0;
}
