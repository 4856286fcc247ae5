// A script's variables in its words: $NAME or ${NAME} stands for the variable's value, $$ for
// one dollar sign, and a dollar sign before anything else is itself.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A letter or _, then letters, digits and _.
bool IsVariableName(const std::string& name);

// The names the word refers to, in order (repeats included).
std::vector<std::string> VariableReferences(const std::string& word);

// The value of a variable, or null when it has none.
using VariableLookup = std::function<const std::string*(const std::string& name)>;

// The word with each reference replaced by its value (the value is never read again for
// references). False with *unknown set to the first name without a value.
bool ExpandVariables(const std::string& word, const VariableLookup& lookup, std::string* out,
                     std::string* unknown);

enum class Expansion { Done, Unknown, TooLong };
// As ExpandVariables, but TooLong (and *out untouched) as soon as the word would grow past
// limit bytes, before it takes the memory.
Expansion ExpandVariablesWithin(const std::string& word, const VariableLookup& lookup, size_t limit,
                                std::string* out, std::string* unknown);
