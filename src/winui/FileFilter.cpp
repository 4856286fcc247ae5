#include "winui/FileFilter.h"

namespace {

std::string Trimmed(const std::string& s) {
    const size_t begin = s.find_first_not_of(' ');
    if (begin == std::string::npos) {
        return {};
    }
    return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

} // namespace

std::vector<std::string> TranslateFileFilter(const std::string& filter) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t bar = filter.find('|', start);
        if (bar == std::string::npos) {
            fields.push_back(filter.substr(start));
            break;
        }
        fields.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::vector<std::string> entries;
    // Pairs of (name, patterns); an empty name ends the list, as "||" does.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        std::string name = Trimmed(fields[i]);
        if (name.empty()) {
            break;
        }
        std::string patterns;
        for (char c : fields[i + 1]) {
            patterns += c == ';' ? ' ' : c;
        }
        patterns = Trimmed(patterns);
        if (patterns.empty()) {
            continue;
        }
        // The name's own "(*.ext)" would be read by Qt as the patterns: the patterns field
        // decides, so it takes that place.
        if (name.back() == ')') {
            const size_t open = name.rfind('(');
            if (open != std::string::npos) {
                name = Trimmed(name.substr(0, open));
            }
        }
        entries.push_back(name + " (" + patterns + ")");
    }
    return entries;
}
