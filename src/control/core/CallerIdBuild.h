// The request of CMD_START_RING: caller number at 0, caller name at 64, the local MMDDhhmm
// stamp at 128 and a zero at 136. Both the Start Ring button and the bridge build it here.
#pragma once

#include "clock/Clock.h"

#include <vardex/vardex.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t CALLERID_TEXT_FIELD = 64;

using CallerIdRecord = std::array<uint8_t, CALLERID_RECORD_SIZE>;

// The longest prefix of text that fits in maxBytes without splitting a UTF-8 sequence; bytes
// that start no valid sequence count as one character each, so 8-bit texts cut at maxBytes.
std::string FitText(const std::string& text, size_t maxBytes);

// Texts longer than a field are cut with FitText; a text of exactly 64 bytes fills its field.
CallerIdRecord BuildCallerIdRecord(const std::string& number, const std::string& name,
                                   const LocalTime& now);
