// The value forms a script's arguments take: numbers, durations, hexadecimal bytes, the
// local time, and the visible form of texts in reports.
#pragma once

#include "clock/Clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Decimal with an optional minus sign, or 0x followed by hexadecimal digits.
// The value of one hexadecimal digit, or -1.
int HexDigit(char c);

std::optional<int64_t> ParseInteger(const std::string& text);
// Decimal with an optional minus sign and fraction: "-45", "2.5". No exponent, no blanks.
std::optional<double> ParseDecimal(const std::string& text);

// "20ms", "1.5s", "2s": a whole number of milliseconds.
bool ParseDuration(const std::string& text, int64_t* milliseconds, std::string* error);

// Pairs of hexadecimal digits, blanks allowed between bytes: "01 AB", "01AB", "".
bool ParseHexBytes(const std::string& text, std::vector<uint8_t>* bytes, std::string* error);
// "01 AB" (upper case, one blank between bytes).
std::string FormatHexBytes(const std::vector<uint8_t>& bytes);

// "YYYY-MM-DD hh:mm:ss", a date that exists.
bool ParseLocalTime(const std::string& text, LocalTime* time, std::string* error);
// Seconds since 1970-01-01 00:00:00 of that wall-clock time (no time zone applied).
int64_t LocalSeconds(const LocalTime& time);

// The text in double quotes with \" \\ \n \t \r, and \xHH for the other control bytes and
// those above 0x7E, so that a report shows every byte that differs whatever the terminal.
std::string VisibleText(const std::string& text);

// A level as the checks report it, with one decimal: "-13.0 dBm0".
std::string LevelText(double dbm0);
