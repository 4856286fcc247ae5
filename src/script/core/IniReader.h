// The INI form of a bench file, read line by line however long a line is. Its meaning is the
// one bench files have always had (they were read with the packaged libinih, which cuts a line
// into pieces of 199 bytes and reads each piece as a line, hence a reader of our own):
//   - a line is what lies between two '\n'; blanks (space, \t, \v, \f, \r) around it go;
//   - a UTF-8 byte order mark opening the text is passed over;
//   - blank lines and lines opening with ';' or '#' are comments;
//   - ';' after a blank starts a comment that runs to the end of the line;
//   - "[NAME]" opens a section, NAME as written between the brackets; the rest is passed over;
//   - "KEY = VALUE" or "KEY: VALUE" is an entry, at the first '=' or ':'; both sides trimmed;
//   - an indented line after an entry of the section gives that entry's key again, with the
//     whole line as its value (a ';' in it included).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Far past a line of 240 positions (about 740 bytes); a longer line is refused, never split.
inline constexpr size_t kMaxIniLineBytes = 65536;

struct IniEntry {
    std::string_view section; // "" before the first section
    std::string_view key;
    std::string_view value;
    int line = 0; // from 1
};

// onEntry is called for each entry in the text's order, and the reading stops at the first
// it refuses (returns false): then *line is the entry's and *why is empty. False too, with
// *line and *why, at the first line that is none of the above, holds a NUL byte or is longer
// than kMaxIniLineBytes.
bool ReadIni(std::string_view text, const std::function<bool(const IniEntry&)>& onEntry, int* line,
             std::string* why);
