#include "card/core/EventCopy.h"

#include "card/core/CallerIdRead.h"
#include "card/core/PayloadRead.h"

#include <vardex/vardex.h>

namespace {

// Far beyond the channel list of 240 channels; a text without its zero ends here.
constexpr size_t kMaxPayloadText = 64 * 1024;

// A payload that is not there is applied as an empty one: an empty text, a record of empty
// texts.
void CopyOrEmpty(EventRecord& record, std::optional<std::vector<uint8_t>> bytes, size_t emptySize) {
    if (bytes) {
        record.payload = std::move(*bytes);
    } else {
        record.payload.assign(emptySize, 0);
        record.noData = true;
    }
}

} // namespace

EventRecord CopyEvent(uint32_t eventWord, uintptr_t argument) {
    EventRecord record;
    record.eventWord = eventWord;
    switch (EventType(eventWord)) {
    case DEV_VERSION:
    case DEV_CHANNEL:
        CopyOrEmpty(record, ReadPayloadString(argument, kMaxPayloadText), 1);
        break;
    case FXO_CALLERID: {
        // The card's record has its fixed size whatever it holds, so that much is read.
        auto bytes = ReadPayloadBytes(argument, CALLERID_RECORD_SIZE);
        if (bytes) {
            bytes = CopyCallerIdRecord(bytes->data());
        }
        CopyOrEmpty(record, std::move(bytes), CALLERID_RECORD_SIZE + 1);
        break;
    }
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
