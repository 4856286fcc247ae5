#include "app/core/ProfileText.h"

#include "app/core/ProfileEncoding.h"

#include <cstdint>
#include <vector>

namespace profile_text {
namespace {

struct Line {
    size_t start;      // first byte
    size_t contentEnd; // first byte of the line ending (or of the next line when it has none)
    size_t end;        // first byte of the next line
};

// CR, LF and CRLF each end a line, mixed in one file as hand editing leaves them.
std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t brk = text.find_first_of("\r\n", start);
        if (brk == std::string::npos) {
            lines.push_back({start, text.size(), text.size()});
            break;
        }
        size_t end = brk + 1;
        if (text[brk] == '\r' && end < text.size() && text[end] == '\n') {
            ++end;
        }
        lines.push_back({start, brk, end});
        start = end;
    }
    return lines;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsBlank(s[b])) {
        ++b;
    }
    while (e > b && IsBlank(s[e - 1])) {
        --e;
    }
    return s.substr(b, e - b);
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// What one line is to the profile.
struct Parsed {
    enum Kind { Other, Section, Key } kind = Other;
    std::string name;       // section or key name, trimmed
    size_t valueStart = 0;  // Key: offset in the line of the value's first non-blank byte
    size_t afterEquals = 0; // Key: offset in the line just past its "="
    std::string value;      // Key: trimmed value
};

Parsed ParseLine(const std::string& text, const Line& line) {
    Parsed p;
    const std::string content = text.substr(line.start, line.contentEnd - line.start);
    size_t first = 0;
    while (first < content.size() && IsBlank(content[first])) {
        ++first;
    }
    if (first == content.size() || content[first] == ';') {
        return p;
    }
    if (content[first] == '[') {
        const size_t close = content.find(']', first + 1);
        const size_t nameEnd = close == std::string::npos ? content.size() : close;
        p.kind = Parsed::Section;
        p.name = Trim(content.substr(first + 1, nameEnd - first - 1));
        return p;
    }
    const size_t eq = content.find('=', first);
    if (eq == std::string::npos) {
        return p;
    }
    p.kind = Parsed::Key;
    p.name = Trim(content.substr(first, eq - first));
    size_t v = eq + 1;
    p.afterEquals = v;
    while (v < content.size() && IsBlank(content[v])) {
        ++v;
    }
    p.valueStart = v;
    p.value = Trim(content.substr(v));
    return p;
}

bool HasLineBreak(const std::string& s) {
    return s.find('\n') != std::string::npos || s.find('\r') != std::string::npos;
}

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// The ending of the file's first line, CRLF when it has none.
std::string LineEnding(const std::string& text) {
    const std::vector<Line> lines = SplitLines(text);
    if (lines.empty() || lines.front().contentEnd == lines.front().end) {
        return "\r\n";
    }
    return text.substr(lines.front().contentEnd, lines.front().end - lines.front().contentEnd);
}

// One pair of matching double or single quotes around the value goes.
std::string Unquote(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<std::string> FindInText(const std::string& text, const std::string& section,
                                      const std::string& key) {
    bool inSection = false;
    for (const Line& line : SplitLines(text)) {
        const Parsed p = ParseLine(text, line);
        if (p.kind == Parsed::Section) {
            if (inSection) {
                return std::nullopt; // only the first section of that name counts
            }
            inSection = SameName(p.name, Trim(section));
        } else if (p.kind == Parsed::Key && inSection && SameName(p.name, Trim(key))) {
            return Unquote(p.value);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> FindValue(const std::string& file, const std::string& section,
                                     const std::string& key) {
    const auto decoded = DecodeFile(file);
    if (!decoded) {
        return std::nullopt;
    }
    return FindInText(decoded->text, section, key);
}

int LeadingInt(const std::string& value) {
    size_t i = 0;
    while (i < value.size() && IsBlank(value[i])) {
        ++i;
    }
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
        negative = value[i] == '-';
        ++i;
    }
    uint32_t n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        n = n * 10u + static_cast<uint32_t>(value[i] - '0');
    }
    if (negative) {
        n = 0u - n;
    }
    return static_cast<int>(n);
}

namespace {

std::optional<std::string> SetInText(const std::string& text, const std::string& section,
                                     const std::string& key, const std::string& value) {
    const std::string sectionName = Trim(section);
    const std::string keyName = Trim(key);
    if (sectionName.empty() || keyName.empty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(value) || sectionName.find(']') != std::string::npos ||
        keyName.find('=') != std::string::npos || keyName.front() == '[' ||
        keyName.front() == ';') {
        return std::nullopt;
    }
    const std::vector<Line> lines = SplitLines(text);
    const std::string eol = LineEnding(text);

    bool inSection = false;
    size_t lastContent = 0; // index of the section's last non-blank line
    bool found = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Parsed p = ParseLine(text, lines[i]);
        if (p.kind == Parsed::Section) {
            if (inSection) {
                break;
            }
            if (SameName(p.name, sectionName)) {
                inSection = true;
                found = true;
                lastContent = i;
            }
            continue;
        }
        if (!inSection) {
            continue;
        }
        if (p.kind == Parsed::Key && SameName(p.name, keyName)) {
            const Line& l = lines[i];
            // A value that brings its own leading blanks replaces the old ones, or every write
            // of it would add them again.
            const bool ownBlanks = !value.empty() && IsBlank(value.front());
            std::string out = text.substr(0, l.start + (ownBlanks ? p.afterEquals : p.valueStart));
            out += value;
            out += text.substr(l.contentEnd);
            return out;
        }
        const std::string content =
            text.substr(lines[i].start, lines[i].contentEnd - lines[i].start);
        if (!Trim(content).empty()) {
            lastContent = i;
        }
    }

    const std::string entry = keyName + "=" + value;
    if (found) {
        const Line& l = lines[lastContent];
        std::string out = text.substr(0, l.end);
        if (l.end == l.contentEnd) {
            out += eol; // the section's last line ended the file without a line ending
        }
        out += entry;
        // A lone CR before an LF would read as one CRLF and swallow the blank line after it.
        out += (eol == "\r" && l.end < text.size() && text[l.end] == '\n') ? "\r\n" : eol;
        out += text.substr(l.end);
        return out;
    }
    std::string out = text;
    if (!out.empty() && !IsLineBreak(out.back())) {
        out += eol;
    }
    out += "[" + sectionName + "]" + eol + entry + eol;
    return out;
}

} // namespace

std::optional<std::string> SetValue(const std::string& file, const std::string& section,
                                    const std::string& key, const std::string& value) {
    auto decoded = DecodeFile(file);
    if (!decoded) {
        return std::nullopt;
    }
    auto text = SetInText(decoded->text, section, key, value);
    if (!text) {
        return std::nullopt;
    }
    decoded->text = std::move(*text);
    return EncodeFile(*decoded);
}

} // namespace profile_text
