#include "card/CardLink.h"
#include "card/core/EventCopy.h"
#include "card/core/EventDecode.h"

void CCardLink::DeviceEventProc(uint32_t eventWord, uintptr_t argument, void* context) {
    auto* self = static_cast<CCardLink*>(context);
    const uint8_t type = EventType(eventWord);
    if (IsRelayEvent(type)) {
        // The bridge's relay runs here, on the card's thread, once per channel and block.
        const int channel = EventChannel(eventWord);
        if (self->m_listener == nullptr) {
            return;
        }
        if (type == PCM_IN) {
            self->m_listener->OnCapturedBlock(channel, reinterpret_cast<const uint8_t*>(argument));
        } else {
            self->m_listener->OnPlaybackDue(channel);
        }
        return;
    }
    // Payloads are valid only during this call: the record takes its own copy now.
    self->m_events.Push(CopyEvent(eventWord, argument));
}

void CCardLink::HandleRecord(const EventRecord& record) {
    const uintptr_t argument = RecordArgument(record);
    LogEvent(record.eventWord, argument, record.noData);
    HandleEvent(record.eventWord, argument);
}

void CCardLink::DrainEvents() {
    // What is queued now, not what the card adds meanwhile: a card that keeps sending must
    // not keep the caller here.
    m_events.Drain([this](const EventRecord& record) { HandleRecord(record); },
                   CEventQueue::Deadline::max(), m_events.Size());
}

bool CCardLink::DrainSlice() {
    const bool remain = m_events.Drain([this](const EventRecord& record) { HandleRecord(record); },
                                       std::chrono::steady_clock::now() + m_drainSlice);
    // While a burst lasts the table is drawn once every m_burstDraw, not after every slice:
    // a drawing costs what a fifth of a slice drains. The burst's end draws it at once.
    bool draw = !remain;
    if (remain) {
        const auto now = std::chrono::steady_clock::now();
        draw = m_lastBurstDraw + m_burstDraw <= now;
        if (draw) {
            m_lastBurstDraw = now;
        }
    }
    m_table.SetRedraw(draw);
    return remain;
}

void CCardLink::ScheduleDrain() {
    m_wake.Signal();
}
