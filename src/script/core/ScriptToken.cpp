/*
 * Cuts a script line into words in one left-to-right pass over an index that the main loop and the
 * string reader both advance. A quote at the start of a word hands over to ReadQuoted, which
 * resolves escapes and moves the index past the closing quote; other words are copied as they
 * stand. The first error ends the pass, and words found before it stay in the output.
 */
#include "script/core/ScriptToken.h"
#include "script/core/ScriptValues.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads the string that starts after the opening quote at *pos; leaves *pos after the closing one.
bool ReadQuoted(const std::string& line, size_t* pos, std::string* out, std::string* error) {
    size_t i = *pos;
    while (i < line.size()) {
        char c = line[i];
        if (c == '"') {
            *pos = i + 1;
            return true;
        }
        if (c != '\\') {
            out->push_back(c);
            ++i;
            continue;
        }
        // A backslash at the very end has nothing to escape, so it counts as an unterminated
        // string.
        if (i + 1 >= line.size()) {
            break;
        }
        char e = line[i + 1];
        switch (e) {
        case '"':
        case '\\':
            out->push_back(e);
            i += 2;
            break;
        case 'n':
            out->push_back('\n');
            i += 2;
            break;
        case 't':
            out->push_back('\t');
            i += 2;
            break;
        case 'x': {
            // The bounds tests come first, so a cut-off \x4 yields -1 instead of a read past the
            // end; \x41 gives 4 * 16 + 1 = 65, the letter A.
            int hi = i + 2 < line.size() ? HexDigit(line[i + 2]) : -1;
            int lo = i + 3 < line.size() ? HexDigit(line[i + 3]) : -1;
            if (hi < 0 || lo < 0) {
                *error = "\\x needs two hexadecimal digits";
                return false;
            }
            out->push_back(static_cast<char>(hi * 16 + lo));
            i += 4;
            break;
        }
        default:
            *error = std::string("unknown escape \\") + e;
            return false;
        }
    }
    *error = "unterminated string";
    return false;
}

} // namespace

bool TokenizeLine(const std::string& line, std::vector<ScriptToken>* tokens, std::string* error) {
    tokens->clear();
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            break;
        }
        ScriptToken token;
        token.begin = i;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            if (!ReadQuoted(line, &i, &token.text, error)) {
                return false;
            }
            // "a"b is refused, while "a"#note is a word followed by a comment.
            if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
                *error = "a closing quote must end the word";
                return false;
            }
        } else {
            while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    *error = "a quote inside a word";
                    return false;
                }
                token.text.push_back(line[i]);
                ++i;
            }
        }
        // In say "a b" the second word has begin 4 and end 9, though its text is only three
        // characters long.
        token.end = i;
        tokens->push_back(std::move(token));
    }
    return true;
}
