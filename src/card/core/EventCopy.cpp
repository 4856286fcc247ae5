#include "card/core/EventCopy.h"

#include "card/core/CallerIdRecord.h"

#include <vardex/vardex.h>

#include <cstring>

namespace {

std::vector<uint8_t> CopyString(const char* text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    return std::vector<uint8_t>(bytes, bytes + std::strlen(text) + 1);
}

} // namespace

EventRecord CopyEvent(uint32_t eventWord, uintptr_t argument) {
    EventRecord record;
    record.eventWord = eventWord;
    switch (EventType(eventWord)) {
    case DEV_VERSION:
    case DEV_CHANNEL:
        record.payload = CopyString(reinterpret_cast<const char*>(argument));
        break;
    case FXO_CALLERID:
        record.payload = CopyCallerIdRecord(reinterpret_cast<const uint8_t*>(argument));
        break;
    case DEV_AUDIO:
        record.address = argument;
        break;
    default:
        record.value = argument;
        break;
    }
    return record;
}

uintptr_t RecordArgument(const EventRecord& record) {
    if (!record.payload.empty()) {
        return reinterpret_cast<uintptr_t>(record.payload.data());
    }
    return EventType(record.eventWord) == DEV_AUDIO ? record.address : record.value;
}
