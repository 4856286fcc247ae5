/*
 * Counts log lines and cuts lines off the end of the log. A final line feed ends the last line
 * rather than starting an empty one.
 */
#include "script/core/LogLines.h"

#include <algorithm>

namespace {

constexpr size_t kPrefixLength = 6; // "MM:SS-"

bool HasTimePrefix(const std::string& line) {
    auto digit = [&](size_t i) { return line[i] >= '0' && line[i] <= '9'; };
    // The length test must stay first, as the digit checks index up to position 5.
    return line.size() >= kPrefixLength && digit(0) && digit(1) && line[2] == ':' && digit(3) &&
           digit(4) && line[5] == '-';
}

} // namespace

size_t LogLineCount(const std::string& log) {
    size_t n = static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
    // Both "a\nb" and "a\nb\n" count as two lines.
    return !log.empty() && log.back() != '\n' ? n + 1 : n;
}

std::vector<std::string> LastLogLines(const std::string& log, size_t count) {
    std::vector<std::string> lines;
    if (log.empty()) {
        return lines;
    }
    size_t end = log.back() == '\n' ? log.size() - 1 : log.size();
    while (lines.size() < count) {
        // Searches backwards for the feed before the line. For "a\nb\n", end is 3, the feed is at
        // 1 and the line is "b". An end of 0 means an empty first line, where end - 1 would wrap
        // round.
        size_t feed = end == 0 ? std::string::npos : log.rfind('\n', end - 1);
        size_t start = feed == std::string::npos ? 0 : feed + 1;
        lines.push_back(log.substr(start, end - start));
        if (feed == std::string::npos) {
            break;
        }
        end = feed;
    }
    // Lines were collected newest first.
    std::reverse(lines.begin(), lines.end());
    return lines;
}

bool LastLogMessage(const std::string& log, std::string* message) {
    std::vector<std::string> last = LastLogLines(log, 1);
    if (last.empty()) {
        return false;
    }
    *message = HasTimePrefix(last[0]) ? last[0].substr(kPrefixLength) : last[0];
    return true;
}
