#include "bridge/core/DialRule.h"

#include <charconv>
#include <cstdint>
#include <system_error>

std::optional<int> DialTarget(std::string_view text, int rows) {
    if (text.empty() || text.front() != '*' || text.back() != '#') {
        return std::nullopt;
    }
    uint32_t n = 0;
    const std::from_chars_result read =
        std::from_chars(text.data() + 1, text.data() + text.size(), n);
    if (read.ec == std::errc::result_out_of_range) {
        return std::nullopt;
    }
    if (read.ec != std::errc()) {
        n = 0; // no digit after the "*"
    }
    const int64_t target = static_cast<int64_t>(n) - 1;
    if (target < 0 || target >= rows) {
        return std::nullopt;
    }
    return static_cast<int>(target);
}
