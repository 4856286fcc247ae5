// Unsigned decimal fields of data exchange. Pure: no Qt.
#pragma once

#include <cstdint>
#include <string>

// Blanks around the digits are allowed; a sign, other characters, no digits at all or a
// value past 32 bits fail.
bool ParseUInt32(const std::string& text, uint32_t& value);

// The prompt shown when a field is not a whole number in [min, max].
std::string WholeNumberPrompt(uint32_t min, uint32_t max);
