#include "app/core/ProfileText.h"

#include <cstdint>
#include <vector>

namespace profile_text {
namespace {

struct Line {
    size_t start;      // first byte
    size_t contentEnd; // first byte of the line ending (or of the next line when it has none)
    size_t end;        // first byte of the next line
};

std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back({start, text.size(), text.size()});
            break;
        }
        const size_t contentEnd = (nl > start && text[nl - 1] == '\r') ? nl - 1 : nl;
        lines.push_back({start, contentEnd, nl + 1});
        start = nl + 1;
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
    std::string name;      // section or key name, trimmed
    size_t valueStart = 0; // Key: offset in the line of the value's first non-blank byte
    std::string value;     // Key: trimmed value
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

std::string LineEnding(const std::string& text) {
    const size_t nl = text.find('\n');
    if (nl == std::string::npos) {
        return "\r\n";
    }
    return (nl > 0 && text[nl - 1] == '\r') ? "\r\n" : "\n";
}

} // namespace

std::optional<std::string> FindValue(const std::string& text, const std::string& section,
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
            std::string value = p.value;
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return std::nullopt;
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

std::optional<std::string> SetValue(const std::string& text, const std::string& section,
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
            std::string out = text.substr(0, l.start + p.valueStart);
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

    const std::string entry = keyName + "=" + value + eol;
    if (found) {
        const Line& l = lines[lastContent];
        std::string out = text.substr(0, l.end);
        if (l.end == l.contentEnd) {
            out += eol; // the section's last line ended the file without a line ending
        }
        out += entry;
        out += text.substr(l.end);
        return out;
    }
    std::string out = text;
    if (!out.empty() && out.back() != '\n') {
        out += eol;
    }
    out += "[" + sectionName + "]" + eol + entry;
    return out;
}

} // namespace profile_text
