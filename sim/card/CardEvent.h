// Events on their way to the console's callback. A payload is owned by the event so that
// it stays valid during the call; a pointer argument (an audio object, a PCM block the
// card's thread owns) is passed as it is.
#pragma once

#include <vardex/vardex.h>

#include <cstdint>
#include <vector>

namespace sim {

struct CardEvent {
    uint32_t word = 0;
    uintptr_t value = 0;
    bool hasPayload = false;
    std::vector<uint8_t> payload; // delivered with a terminating zero after its bytes

    uintptr_t Argument() const {
        return hasPayload ? reinterpret_cast<uintptr_t>(payload.data()) : value;
    }
};

class EventList {
public:
    void Add(uint8_t type, int channel, uintptr_t value = 0) {
        CardEvent& e = m_events.emplace_back();
        e.word = MakeEventWord(type, static_cast<uint16_t>(channel));
        e.value = value;
    }
    void AddPointer(uint8_t type, int channel, const void* p) {
        Add(type, channel, reinterpret_cast<uintptr_t>(p));
    }
    void AddPayload(uint32_t word, const uint8_t* data, size_t size) {
        CardEvent& e = m_events.emplace_back();
        e.word = word;
        e.hasPayload = true;
        e.payload.assign(data, data + size);
        e.payload.push_back(0);
    }
    void AddPayload(uint8_t type, int channel, const void* data, size_t size) {
        AddPayload(MakeEventWord(type, static_cast<uint16_t>(channel)),
                   static_cast<const uint8_t*>(data), size);
    }

    std::vector<CardEvent>& Events() { return m_events; }
    void Clear() { m_events.clear(); }
    bool Empty() const { return m_events.empty(); }
    void Append(EventList& other) {
        for (CardEvent& e : other.m_events) {
            m_events.push_back(std::move(e));
        }
        other.m_events.clear();
    }

private:
    std::vector<CardEvent> m_events;
};

} // namespace sim
