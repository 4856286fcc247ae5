// The dial code "*n#": a telephone's Receive DTMF text that names channel n.
#pragma once

#include <optional>
#include <string_view>

// The 0-based channel index that the text names on a table of `rows` rows: the text starts
// with "*" and ends with "#", and n is read from the decimal digits after the "*" up to the
// first other character (none: 0). A number too large for 32 bits names no channel.
std::optional<int> DialTarget(std::string_view text, int rows);
