#include "control/core/CallerIdBuild.h"

#include <cstdio>
#include <cstring>

namespace {

// The length a lead byte announces; 1 for ASCII and for bytes that lead nothing.
size_t AnnouncedLength(uint8_t lead) {
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 1;
}

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

void CopyField(CallerIdRecord& record, size_t offset, const std::string& text) {
    const std::string fitted = FitText(text, CALLERID_TEXT_FIELD);
    std::memcpy(record.data() + offset, fitted.data(), fitted.size());
}

} // namespace

std::string FitText(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<uint8_t>(text[pos]);
        // A sequence is its lead and the continuation bytes actually there, so a stray lead
        // in an 8-bit text does not swallow the characters after it.
        size_t length = 1;
        const size_t announced = AnnouncedLength(lead);
        while (length < announced && pos + length < text.size() &&
               IsContinuation(static_cast<uint8_t>(text[pos + length]))) {
            ++length;
        }
        if (pos + length > maxBytes) {
            break;
        }
        pos += length;
    }
    return text.substr(0, pos);
}

CallerIdRecord BuildCallerIdRecord(const std::string& number, const std::string& name,
                                   const LocalTime& now) {
    CallerIdRecord record{};
    CopyField(record, CALLERID_NUMBER_OFFSET, number);
    CopyField(record, CALLERID_NAME_OFFSET, name);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d%02d", now.month, now.day, now.hour,
                  now.minute);
    std::memcpy(record.data() + CALLERID_TIME_OFFSET, stamp, 8);
    record[CALLERID_TIME_OFFSET + 8] = 0;
    return record;
}
