// The caller-ID record of FXO_CALLERID: three zero-terminated texts at 0, 64 and 128 of a
// 137-byte record that the card owns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CallerIdTexts {
    std::string number;
    std::string name;
    std::string time;
};

// Each text is read up to its zero but never past the record's 137 bytes, so a text that
// lacks its zero runs into the next one, as a plain string read would, and stops there.
CallerIdTexts ReadCallerIdRecord(const uint8_t* record);
// "%s/%s|%s": number, name, time stamp; the log line and the table cell show the same text.
std::string CallerIdText(const uint8_t* record);
// An owned copy that reads the same as the card's record: the bytes of the three texts at
// their offsets, zeros elsewhere, and a zero after the record.
std::vector<uint8_t> CopyCallerIdRecord(const uint8_t* record);
