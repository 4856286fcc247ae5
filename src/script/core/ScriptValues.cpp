/*
 * Turns the words of a script line into values, and values back into text for reports. A parser
 * takes the whole text or refuses it, with an empty optional or with false and *error set.
 * ParseDuration and ParseLocalTime write their result only on success, while ParseHexBytes fills
 * its vector as it reads. No state is kept between calls, so their order is free; the parsers
 * share the digit helpers, and the errors about bytes and times quote their input through
 * VisibleText.
 */
#include "script/core/ScriptValues.h"

#include <charconv>
#include <cstdio>

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits only, at most 18 of them so that the value never overflows.
bool ReadDigits(const std::string& text, size_t begin, size_t end, int64_t* value) {
    // 18 nines stay below the int64_t limit of about 9.2e18. An empty range is refused too, which
    // is how a lone "-" or a duration without leading digits fails. *value is written only on
    // success.
    if (begin >= end || end - begin > 18) {
        return false;
    }
    int64_t v = 0;
    for (size_t i = begin; i < end; ++i) {
        if (!IsDigit(text[i])) {
            return false;
        }
        v = v * 10 + (text[i] - '0');
    }
    *value = v;
    return true;
}

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, since it indexes the table: ParseLocalTime tests the month before it calls
// this.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

} // namespace

std::optional<int64_t> ParseInteger(const std::string& text) {
    // A bare "0x" is too short for this branch and fails below at its 'x'. So does "-0x10", as a
    // sign is taken only before decimal digits.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // 15 hexadecimal digits are 60 bits, so the sum below cannot overflow or turn negative.
        // Leading zeros count towards the 15.
        if (text.size() > 2 + 15) {
            return std::nullopt;
        }
        int64_t v = 0;
        for (size_t i = 2; i < text.size(); ++i) {
            int d = HexDigit(text[i]);
            if (d < 0) {
                return std::nullopt;
            }
            v = v * 16 + d;
        }
        return v;
    }
    bool negative = !text.empty() && text[0] == '-';
    int64_t v = 0;
    if (!ReadDigits(text, negative ? 1 : 0, text.size(), &v)) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

std::optional<double> ParseDecimal(const std::string& text) {
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t dot = text.find('.', start);
    const size_t whole = (dot == std::string::npos ? text.size() : dot) - start;
    const size_t fraction = dot == std::string::npos ? 0 : text.size() - dot - 1;
    // A digit is required on both sides of a dot, so ".5" and "5." are refused. The character test
    // is needed because from_chars alone would also take exponents, "inf" and "nan".
    if (whole == 0 || (dot != std::string::npos && fraction == 0) ||
        text.find_first_not_of("0123456789.", start) != std::string::npos ||
        (dot != std::string::npos && text.find('.', dot + 1) != std::string::npos)) {
        return std::nullopt;
    }
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A value out of double's range is refused here, as is a text that was not read to its end.
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

// Reads the whole part, scales it to milliseconds, then adds the fraction digit by digit in
// integers, so nothing is rounded. "1.5s" has scale 1000: 1 gives 1000, and the 5 at place 100
// adds 500, for 1500.
bool ParseDuration(const std::string& text, int64_t* milliseconds, std::string* error) {
    size_t unit = text.size();
    int64_t scale = 0;
    // "ms" has to be tried before "s", because "20ms" ends in 's' as well.
    if (text.size() > 2 && text.compare(text.size() - 2, 2, "ms") == 0) {
        unit = text.size() - 2;
        scale = 1;
    } else if (text.size() > 1 && text.back() == 's') {
        unit = text.size() - 1;
        scale = 1000;
    } else {
        *error = "a duration needs its unit, ms or s: " + text;
        return false;
    }
    size_t dot = text.find('.');
    // Without a dot, find gives npos, which is past the unit: the whole part then ends at the unit
    // and the fraction is skipped.
    if (dot > unit) {
        dot = unit;
    }
    int64_t whole = 0;
    // The cap on whole keeps the product with scale at 10^12 or less. A minus sign is not a digit,
    // so negative durations fail here.
    if (!ReadDigits(text, 0, dot, &whole) || whole > 1000000000) {
        *error = "not a duration: " + text;
        return false;
    }
    int64_t ms = whole * scale;
    if (dot < unit) {
        // Each fraction digit is worth a tenth of the one before; any part below 1 ms is refused.
        int64_t place = scale;
        for (size_t i = dot + 1; i < unit; ++i) {
            if (!IsDigit(text[i])) {
                *error = "not a duration: " + text;
                return false;
            }
            int d = text[i] - '0';
            // Once place is down to 1, further digits may only be zeros: "1.2340s" is 1234 ms,
            // "1.2345s" is refused. With ms, place starts at 1, so "2.0ms" passes and "2.5ms" does
            // not.
            if (place % 10 != 0) {
                if (d != 0) {
                    *error = "not a whole number of milliseconds: " + text;
                    return false;
                }
                continue;
            }
            place /= 10;
            ms += d * place;
        }
        // Nothing stood between the dot and the unit, as in "1.s".
        if (dot + 1 == unit) {
            *error = "not a duration: " + text;
            return false;
        }
    }
    *milliseconds = ms;
    return true;
}

bool ParseHexBytes(const std::string& text, std::vector<uint8_t>* bytes, std::string* error) {
    bytes->clear();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        int hi = HexDigit(text[i]);
        // Both digits must be adjacent: a blank or the end of the text after the first gives -1,
        // so "0 1" and "012" are refused. The bytes read before the error stay in *bytes.
        int lo = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        if (hi < 0 || lo < 0) {
            *error = "not hexadecimal bytes: " + VisibleText(text);
            return false;
        }
        bytes->push_back(static_cast<uint8_t>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

std::string FormatHexBytes(const std::vector<uint8_t>& bytes) {
    std::string out;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
        if (i > 0) {
            out.push_back(' ');
        }
        out += buf;
    }
    return out;
}

bool ParseLocalTime(const std::string& text, LocalTime* time, std::string* error) {
    // Positions of the separators in "YYYY-MM-DD hh:mm:ss".
    static const char pattern[] = "0000-00-00 00:00:00";
    bool shape = text.size() == sizeof pattern - 1;
    // The loop runs only when the lengths agree, so pattern[i] stays in bounds.
    for (size_t i = 0; shape && i < text.size(); ++i) {
        shape = pattern[i] == '0' ? IsDigit(text[i]) : text[i] == pattern[i];
    }
    if (!shape) {
        *error = "a time is written \"YYYY-MM-DD hh:mm:ss\": " + VisibleText(text);
        return false;
    }
    // stoi cannot throw here: the shape test has left only digits in these fields, four at most.
    auto field = [&](size_t at, size_t len) { return std::stoi(text.substr(at, len)); };
    LocalTime t;
    t.year = field(0, 4);
    t.month = field(5, 2);
    t.day = field(8, 2);
    t.hour = field(11, 2);
    t.minute = field(14, 2);
    t.second = field(17, 2);
    // The order matters: the month is known to be 1 to 12 before DaysInMonth uses it.
    if (t.year < 1970 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59) {
        *error = "no such time: " + VisibleText(text);
        return false;
    }
    *time = t;
    return true;
}

int64_t LocalSeconds(const LocalTime& t) {
    // Days from the civil date (proleptic Gregorian), counted from 1970-01-01.
    int64_t y = t.year - (t.month <= 2 ? 1 : 0);
    // Rounds down for negative years too, so that yoe is always 0 to 399.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // Months count from March as 0, which puts February last, so a leap day falls at the end of
    // the year and shifts no other month.
    int64_t mp = (t.month + 9) % 12;
    int64_t doy = (153 * mp + 2) / 5 + t.day - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years. For 1970-01-01, y is 1969, era 4, yoe 369, doy
    // 306 and doe 135080; 584388 + 135080 - 719468 gives day 0.
    int64_t days = era * 146097 + doe - 719468;
    return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

std::string VisibleText(const std::string& text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    static const char digits[] = "0123456789ABCDEF";
    // The byte is taken as unsigned so that values from 0x80 up compare as large, not negative,
    // and index digits correctly below.
    const auto plain = [](unsigned char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    };
    // Runs of plain bytes are copied whole, the others written by hand: a line of a MiB is
    // shown in one go.
    for (size_t i = 0; i < text.size();) {
        size_t run = i;
        while (run < text.size() && plain(static_cast<unsigned char>(text[run]))) {
            ++run;
        }
        out.append(text, i, run - i);
        if (run == text.size()) {
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[run]);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default: {
            // The array has no terminating zero, so its size is passed along. Two digits are
            // written even for small values: byte 0x1B shows as \x1B.
            const char hex[] = {'\\', 'x', digits[c >> 4], digits[c & 0xF]};
            out.append(hex, sizeof hex);
        }
        }
        i = run + 1;
    }
    out.push_back('"');
    return out;
}

// Rounds to one decimal: -12.96 reads "-13.0 dBm0".
std::string LevelText(double dbm0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f dBm0", dbm0);
    return buf;
}
