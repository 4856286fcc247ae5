#include "card/core/CallerIdRead.h"

#include <vardex/vardex.h>

#include <cstring>

namespace {

size_t TextLength(const uint8_t* record, size_t offset) {
    const auto* text = reinterpret_cast<const char*>(record + offset);
    return strnlen(text, CALLERID_RECORD_SIZE - offset);
}

std::string TextAt(const uint8_t* record, size_t offset) {
    return std::string(reinterpret_cast<const char*>(record + offset), TextLength(record, offset));
}

} // namespace

CallerIdTexts ReadCallerIdRecord(const uint8_t* record) {
    return CallerIdTexts{TextAt(record, CALLERID_NUMBER_OFFSET),
                         TextAt(record, CALLERID_NAME_OFFSET),
                         TextAt(record, CALLERID_TIME_OFFSET)};
}

std::string CallerIdText(const uint8_t* record) {
    const CallerIdTexts t = ReadCallerIdRecord(record);
    return t.number + "/" + t.name + "|" + t.time;
}

std::vector<uint8_t> CopyCallerIdRecord(const uint8_t* record) {
    std::vector<uint8_t> copy(CALLERID_RECORD_SIZE + 1, 0);
    for (size_t offset : {CALLERID_NUMBER_OFFSET, CALLERID_NAME_OFFSET, CALLERID_TIME_OFFSET}) {
        std::memcpy(copy.data() + offset, record + offset, TextLength(record, offset));
    }
    return copy;
}
