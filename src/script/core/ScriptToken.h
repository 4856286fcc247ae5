// Splits one script line into words: blanks separate them, # starts a comment outside quotes,
// and a double-quoted string is one word with its escapes resolved.
#pragma once

#include <string>
#include <vector>

struct ScriptToken {
    std::string text;
    bool quoted = false; // written in double quotes: always a text, never a keyword or number
    size_t begin = 0;    // where the word stands in the line, its quotes included
    size_t end = 0;
};

// False with *error set on an unterminated string or an unknown escape.
bool TokenizeLine(const std::string& line, std::vector<ScriptToken>* tokens, std::string* error);
