/*
 * Finds the $NAME and ${NAME} references in a word and puts values in their place. Walk alone
 * knows the syntax and hands literal pieces and names, in order, to two callbacks; listing and
 * expanding both run on it, so they agree on what a reference is. Values are added as they are and
 * not walked again, so a $ inside a value stays text.
 */
#include "script/core/ScriptVariables.h"

namespace {

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

// Walks the word: literal text goes to onText, each reference to onName; either may stop it.
template <typename Text, typename Name>
bool Walk(const std::string& word, Text onText, Name onName) {
    size_t i = 0;
    while (i < word.size()) {
        const size_t dollar = word.find('$', i);
        if (dollar == std::string::npos) {
            return onText(word.substr(i));
        }
        if (!onText(word.substr(i, dollar - i))) {
            return false;
        }
        const size_t next = dollar + 1;
        if (next < word.size() && word[next] == '$') {
            if (!onText("$")) {
                return false;
            }
            // Both signs are passed, so the second cannot start a reference: "$$N" gives the text
            // "$N".
            i = next + 1;
            continue;
        }
        if (next < word.size() && word[next] == '{') {
            // A name, then '}'. Read up to where the name ends, never on to a '}' further on:
            // a word of many "${" would take time as its square.
            size_t end = next + 1;
            while (end < word.size() && IsNameChar(word[end])) {
                ++end;
            }
            // "${}", "${1}" and an unclosed "${N" are no references: they fall through, and their
            // $ becomes plain text.
            if (end < word.size() && word[end] == '}' && IsNameStart(word[next + 1])) {
                if (!onName(word.substr(next + 1, end - next - 1))) {
                    return false;
                }
                i = end + 1;
                continue;
            }
        }
        if (next < word.size() && IsNameStart(word[next])) {
            // Takes the longest name, so "$N1" refers to N1; "${N}1" puts a 1 after the value of
            // N.
            size_t end = next;
            while (end < word.size() && IsNameChar(word[end])) {
                ++end;
            }
            if (!onName(word.substr(next, end - next))) {
                return false;
            }
            i = end;
            continue;
        }
        if (!onText("$")) {
            return false;
        }
        // Goes on right after the $, so what follows it is still searched for references.
        i = next;
    }
    return true;
}

} // namespace

bool IsVariableName(const std::string& name) {
    if (name.empty() || !IsNameStart(name.front())) {
        return false;
    }
    for (char c : name) {
        if (!IsNameChar(c)) {
            return false;
        }
    }
    return true;
}

// Names come in the order written, and a name used twice is listed twice.
std::vector<std::string> VariableReferences(const std::string& word) {
    std::vector<std::string> names;
    Walk(
        word, [](const std::string&) { return true; },
        [&](const std::string& name) {
            names.push_back(name);
            return true;
        });
    return names;
}

Expansion ExpandVariablesWithin(const std::string& word, const VariableLookup& lookup, size_t limit,
                                std::string* out, std::string* unknown) {
    // Built apart from *out, so that out may be the very string passed as word, as the loader
    // does, and keeps its old text on failure.
    std::string text;
    Expansion result = Expansion::Done;
    // Each piece is measured before it is added, so that a word never grows past the limit.
    const auto add = [&](const std::string& piece) {
        // Subtracting cannot wrap, since text never exceeds limit; adding the sizes instead could
        // overflow when limit is npos.
        if (piece.size() > limit - text.size()) {
            result = Expansion::TooLong;
            return false;
        }
        text += piece;
        return true;
    };
    Walk(word, add, [&](const std::string& name) {
        const std::string* value = lookup(name);
        if (value == nullptr) {
            *unknown = name;
            result = Expansion::Unknown;
            return false;
        }
        return add(*value);
    });
    if (result == Expansion::Done) {
        *out = std::move(text);
    }
    return result;
}

bool ExpandVariables(const std::string& word, const VariableLookup& lookup, std::string* out,
                     std::string* unknown) {
    // With npos as the limit no piece is too long, so false means an unknown name.
    return ExpandVariablesWithin(word, lookup, std::string::npos, out, unknown) == Expansion::Done;
}
