// A card event: any event word with a plain value, a null address, or the address of any
// payload bytes (given the size and the zero the card's contract promises), copied off the
// card's thread and decoded the way the console logs and applies it.
#include "card/core/CallerIdRead.h"
#include "card/core/ChannelList.h"
#include "card/core/EventCopy.h"
#include "card/core/EventDecode.h"
#include "card/core/LogFormat.h"
#include "card/core/TableTexts.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

namespace {

// The caller-ID record's fixed size, which the card always provides.
constexpr size_t kCallerIdRecord = 137;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    uint32_t word = in.ConsumeIntegral<uint32_t>();
    int form = in.ConsumeIntegralInRange(0, 2);
    uintptr_t value = in.ConsumeIntegral<uintptr_t>();
    std::vector<uint8_t> payload = in.ConsumeRemainingBytes<uint8_t>();
    if (payload.size() < kCallerIdRecord) {
        payload.resize(kCallerIdRecord, 0);
    }
    payload.push_back(0);

    uintptr_t argument = form == 0   ? value
                         : form == 1 ? 0
                                     : reinterpret_cast<uintptr_t>(payload.data());
    uint8_t type = EventType(word);
    bool carriesPayload = type == DEV_VERSION || type == DEV_CHANNEL || type == FXO_CALLERID;

    EventRecord record = CopyEvent(word, argument);
    if (argument == 0 && carriesPayload && !record.noData) {
        std::abort();
    }
    uintptr_t copied = RecordArgument(record);
    ChannelEvent event = DecodeEvent(word, copied);
    (void)event.HasChannelSlot();
    (void)event.Value();

    auto message = record.noData ? LogMessageWithoutData(word) : LogMessage(word, copied);
    (void)message;
    if (carriesPayload && !IsRelayEvent(type)) {
        const char* text = event.Payload<char>();
        if (type == DEV_VERSION) {
            (void)VersionText(text);
        } else if (type == DEV_CHANNEL) {
            (void)ParseChannelList(text);
        } else {
            (void)CallerIdText(event.Payload<uint8_t>());
        }
    }
    return 0;
}
