#include "card/core/EventCopy.h"
#include "card/core/EventDecode.h"
#include "console/ConsoleDlg.h"

void CConsoleDlg::DeviceEventProc(uint32_t eventWord, uintptr_t argument, void* context) {
    auto* self = static_cast<CConsoleDlg*>(context);
    const uint8_t type = EventType(eventWord);
    if (IsRelayEvent(type)) {
        // The bridge's relay runs here, on the card's thread, once per channel and block.
        const int channel = EventChannel(eventWord);
        if (type == PCM_IN) {
            self->StoreCapturedBlock(channel, reinterpret_cast<const uint8_t*>(argument));
        } else {
            self->FeedPlayback(channel);
        }
        return;
    }
    // Payloads are valid only during this call: the record takes its own copy now.
    self->m_events.Push(CopyEvent(eventWord, argument));
}

void CConsoleDlg::DrainEvents() {
    for (const EventRecord& record : m_events.TakeAll()) {
        const uintptr_t argument = RecordArgument(record);
        LogEvent(record.eventWord, argument, record.noData);
        HandleEvent(record.eventWord, argument);
    }
}

void CConsoleDlg::ScheduleDrain() {
    m_wake.Signal();
}
