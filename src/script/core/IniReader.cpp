/*
 * Splits INI text into lines and hands each key and value, with its section and line number, to a
 * callback until the text ends or something is refused. The section and the last key are carried
 * from line to line, since an indented line continues the key above it. Entries are views into the
 * caller's text, not copies, so a callback that keeps them must copy them or keep the text alive.
 */
#include "script/core/IniReader.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    return s;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Where the first of stops is, or a comment (';' after a blank), or else the end.
size_t FindStopOrComment(std::string_view s, std::string_view stops) {
    // Starts false, so a ';' in first place is ordinary text: after the separator, "a=;x" has the
    // value ";x", while "a= ;x" has an empty one. Likewise "x;y" stays whole and "x ;y" is cut to
    // "x".
    bool afterBlank = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (stops.find(s[i]) != std::string_view::npos || (afterBlank && s[i] == ';')) {
            return i;
        }
        afterBlank = IsBlank(s[i]);
    }
    return s.size();
}

std::string_view BeforeComment(std::string_view s) {
    return s.substr(0, FindStopOrComment(s, {}));
}

} // namespace

bool ReadIni(std::string_view text, const std::function<bool(const IniEntry&)>& onEntry, int* line,
             std::string* why) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    auto refuse = [&](int number, std::string what) {
        *line = number;
        *why = std::move(what);
        return false;
    };
    std::string_view section;
    std::string_view lastKey; // none after a section's line
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (raw.size() > kMaxIniLineBytes) {
            return refuse(number,
                          "a line longer than " + std::to_string(kMaxIniLineBytes) + " bytes");
        }
        if (raw.find('\0') != std::string_view::npos) {
            return refuse(number, "a NUL byte, which a text file does not hold");
        }
        // This also drops the '\r' of a CRLF line end.
        const std::string_view trimmed = TrimRight(raw);
        const std::string_view start = TrimLeft(trimmed);
        if (start.empty() || start.front() == ';' || start.front() == '#') {
            continue;
        }
        IniEntry entry{section, lastKey, {}, number};
        // Trailing blanks are already gone, so a difference in size means indentation. Such a line
        // repeats the last key with a new value, even if it looks like a [section] or holds a '='.
        if (!lastKey.empty() && start.size() < trimmed.size()) {
            entry.value = start; // a ';' here is no comment: libinih 55 read it so
        } else if (start.front() == '[') {
            const std::string_view inside = start.substr(1);
            const size_t close = FindStopOrComment(inside, "]");
            if (close == inside.size() || inside[close] != ']') {
                return refuse(number, "not a [section] or a key = value line");
            }
            section = inside.substr(0, close);
            lastKey = {};
            continue;
        } else {
            // The first separator wins: "a:b=c" is key "a" with value "b=c".
            const size_t separator = FindStopOrComment(start, "=:");
            if (separator == start.size() || start[separator] == ';') {
                return refuse(number, "not a [section] or a key = value line");
            }
            entry.key = TrimRight(start.substr(0, separator));
            entry.value = TrimLeft(TrimRight(BeforeComment(start.substr(separator + 1))));
            lastKey = entry.key;
        }
        if (!onEntry(entry)) {
            *line = number;
            // An empty why tells the caller that the callback refused, not the reader.
            why->clear();
            return false;
        }
    }
    return true;
}
