// The dial code "*n#": a telephone's Receive DTMF text that names channel n.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The 0-based channel index that the text names on a table of `rows` rows: the text starts
// with "*" and ends with "#", and n is read from the decimal digits after the "*" up to the
// first other character (none: 0). A number too large for 32 bits names no channel.
std::optional<int> DialTarget(std::string_view text, int rows);

// The same rule read as the text grows, a character at a time, so that a digit costs the same
// on a text of any length (the Receive DTMF cell grows until the next off-hook).
class CDialCode {
public:
    CDialCode() = default;
    explicit CDialCode(std::string_view text);

    void Add(char c);
    size_t Length() const { return m_length; }
    // DialTarget of the text added so far.
    std::optional<int> Target(int rows) const;

private:
    size_t m_length = 0;
    bool m_star = false;     // the text starts with "*"
    bool m_inNumber = false; // still in the characters right after the "*" that are digits
    bool m_tooLarge = false;
    uint32_t m_number = 0;
    char m_last = 0;
};
