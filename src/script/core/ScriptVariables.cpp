/*
 * Finds variable references in a word and replaces them with their values. One walker holds the
 * syntax and passes literal pieces and names to two callbacks, so listing and expanding agree on
 * what a reference is. A name callback that returns false stops the walk; listing never does,
 * while expanding stops at the first name without a value.
 */
#include "script/core/ScriptVariables.h"

namespace {

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

// Walks the word: literal text goes to onText, each reference to onName.
template <typename Text, typename Name>
bool Walk(const std::string& word, Text onText, Name onName) {
    size_t i = 0;
    while (i < word.size()) {
        const size_t dollar = word.find('$', i);
        if (dollar == std::string::npos) {
            onText(word.substr(i));
            break;
        }
        onText(word.substr(i, dollar - i));
        const size_t next = dollar + 1;
        // The second dollar sign is consumed as well, so "$$NAME" gives the text $NAME and no
        // reference.
        if (next < word.size() && word[next] == '$') {
            onText("$");
            i = next + 1;
            continue;
        }
        if (next < word.size() && word[next] == '{') {
            const size_t close = word.find('}', next);
            // With no closing brace, or with a bad name such as ${1}, control falls through and
            // the dollar sign becomes plain text.
            if (close != std::string::npos &&
                IsVariableName(word.substr(next + 1, close - next - 1))) {
                if (!onName(word.substr(next + 1, close - next - 1))) {
                    return false;
                }
                i = close + 1;
                continue;
            }
        }
        if (next < word.size() && IsNameStart(word[next])) {
            size_t end = next;
            // Takes the longest possible name: "$A1" refers to A1, while "${A}1" refers to A
            // followed by the text 1.
            while (end < word.size() && IsNameChar(word[end])) {
                ++end;
            }
            if (!onName(word.substr(next, end - next))) {
                return false;
            }
            i = end;
            continue;
        }
        onText("$");
        // Scanning resumes right after the dollar sign, so in "$5" the 5 is picked up as literal
        // text.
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

std::vector<std::string> VariableReferences(const std::string& word) {
    std::vector<std::string> names;
    Walk(
        word, [](const std::string&) {},
        [&](const std::string& name) {
            names.push_back(name);
            return true;
        });
    return names;
}

bool ExpandVariables(const std::string& word, const VariableLookup& lookup, std::string* out,
                     std::string* unknown) {
    std::string text;
    const bool ok = Walk(
        word, [&](const std::string& literal) { text += literal; },
        [&](const std::string& name) {
            const std::string* value = lookup(name);
            if (value == nullptr) {
                *unknown = name;
                return false;
            }
            text += *value;
            return true;
        });
    // The result is built aside and handed over only on success, so *out keeps its old content
    // when a name is unknown.
    if (ok) {
        *out = std::move(text);
    }
    return ok;
}
