/*
 * Reads a dial code in one pass, keeping just what Target needs: the opening star, the number and
 * the last character.
 */
#include "bridge/core/DialRule.h"

#include <limits>

CDialCode::CDialCode(std::string_view text) {
    for (char c : text) {
        Add(c);
    }
}

void CDialCode::Add(char c) {
    if (m_length == 0) {
        m_star = c == '*';
        m_inNumber = m_star;
    } else if (m_inNumber) {
        if (c >= '0' && c <= '9') {
            // Widened to 64 bits so that the product cannot wrap before the check against 32 bits.
            const uint64_t next = uint64_t{m_number} * 10 + static_cast<uint64_t>(c - '0');
            if (next > std::numeric_limits<uint32_t>::max()) {
                m_tooLarge = true;
            } else {
                m_number = static_cast<uint32_t>(next);
            }
            m_inNumber = !m_tooLarge; // past 32 bits nothing after the digits matters
        } else {
            m_inNumber = false;
        }
    }
    m_last = c;
    ++m_length;
}

std::optional<int> CDialCode::Target(int rows) const {
    // Characters between number and "#" are ignored: "*12*3#" reads as 12 and gives index 11, if
    // the table has at least 12 rows.
    if (!m_star || m_last != '#' || m_tooLarge) {
        return std::nullopt;
    }
    // No digit after the "*" reads as 0, which names no channel.
    const int64_t target = static_cast<int64_t>(m_number) - 1;
    if (target < 0 || target >= rows) {
        return std::nullopt;
    }
    return static_cast<int>(target);
}

std::optional<int> DialTarget(std::string_view text, int rows) {
    return CDialCode(text).Target(rows);
}
