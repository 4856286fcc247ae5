// What the tests of the simulated card share: a callback that records the card's events,
// and a fixture that opens the card in virtual time on a clean bench.
#pragma once

#include "CallerIdRecordBuilder.h"

#include <vardex/bench.h>
#include <vardex/vardex.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// Gathers what the card reports through its C callback into a locked list, and gives tests short
// calls to open the card, send it commands and read a byte back. A test derives from the fixture,
// opens the card with the probe as callback context, advances virtual time through the bench and
// then queries the probe. Each query works on a snapshot, so later events don't disturb it.
extern "C" const vardex::Bench* VardexGetBench();

namespace cardtest {

struct Seen {
    uint8_t type = 0;
    // For the types with a payload this is still the raw pointer; read the copy instead, which
    // doesn't depend on the card's buffer.
    uint16_t channel = 0;
    uintptr_t value = 0;
    std::vector<uint8_t> payload; // copied for the types that carry one
};

class EventProbe {
public:
    static void Callback(uint32_t word, uintptr_t argument, void* context) {
        static_cast<EventProbe*>(context)->Record(word, argument);
    }

    void Record(uint32_t word, uintptr_t argument) {
        Seen s;
        s.type = EventType(word);
        s.channel = EventChannel(word);
        s.value = argument;
        const auto* p = reinterpret_cast<const uint8_t*>(argument);
        if (s.type == DEV_VERSION || s.type == DEV_CHANNEL) {
            // The length stops before the terminating zero, so the payload holds the text alone.
            s.payload.assign(p, p + std::strlen(reinterpret_cast<const char*>(p)));
        } else if (s.type == FXO_CALLERID) {
            s.payload.assign(p, p + CALLERID_RECORD_SIZE);
        } else if (s.type == PCM_IN) {
            // This fixed length equals the default block size in Params; the two have to change
            // together.
            s.payload.assign(p, p + 160);
        }
        // Taken only once the event is built, so the lock covers just the append.
        std::lock_guard lock(m_mutex);
        m_seen.push_back(std::move(s));
    }

    std::vector<Seen> All() const {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    // Events other than PCM_IN and PCM_OUT.
    std::vector<Seen> Signalling() const {
        std::vector<Seen> out;
        for (const Seen& s : All()) {
            if (s.type != PCM_IN && s.type != PCM_OUT) {
                out.push_back(s);
            }
        }
        return out;
    }
    // A negative channel matches every channel; events stay in the order they arrived.
    std::vector<Seen> OfType(uint8_t type, int channel = -1) const {
        std::vector<Seen> out;
        for (const Seen& s : All()) {
            if (s.type == type && (channel < 0 || s.channel == channel)) {
                out.push_back(s);
            }
        }
        return out;
    }
    // The low bytes of the values of one type on one channel, as text (digits, states).
    std::string Values(uint8_t type, int channel) const {
        std::string out;
        for (const Seen& s : OfType(type, channel)) {
            // A value of 0x0135 gives '5', and a zero value adds a zero byte, so compare whole
            // strings with their length.
            out.push_back(static_cast<char>(s.value & 0xFF));
        }
        return out;
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_seen.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
};

inline OpenParams Params(uint8_t country = 0, uint8_t mode = 1, uint16_t blockSize = 160) {
    OpenParams p;
    p.countryIndex = country;
    p.mode = mode;
    p.blockSize = blockSize;
    return p;
}

// A clean bench in virtual time; the card is closed again after each test.
class CardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("PROBIX_SIM");
        bench = VardexGetBench();
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
        bench->card->SetWallClock(1751533500); // 2025-07-03 09:05:00 read as local time
    }
    // Runs even after a fatal assertion in the test, and before the probe the callback points to
    // is destroyed.
    void TearDown() override { bench->card->Reset(); }

    uint32_t Open(uint8_t country = 0) {
        OpenParams p = Params(country);
        return QV_DeviceIoOpen(&EventProbe::Callback, &probe, &p);
    }
    void OpenClean(uint8_t country = 0) {
        // A failure here leaves only this helper, not the calling test, and skips the clearing.
        ASSERT_EQ(Open(country), 0u);
        probe.Clear();
    }
    uint32_t Send(uint8_t code, int channel, std::vector<uint8_t> request = {}) {
        return QV_DeviceIoControl(code, static_cast<uint16_t>(channel),
                                  request.empty() ? nullptr : request.data(),
                                  static_cast<uint32_t>(request.size()), nullptr, 0);
    }
    uint32_t Read(uint8_t code, int channel, uint8_t* reply) {
        // The reply must have room for one byte.
        return QV_DeviceIoControl(code, static_cast<uint16_t>(channel), nullptr, 0, reply, 1);
    }
    uint32_t Ring(int channel, const std::string& number, const std::string& name,
                  const std::string& stamp = "07030905") {
        return Send(CMD_START_RING, channel,
                    CallerIdRecordBuilder().Number(number).Name(name).Time(stamp).Build());
    }

    const vardex::Bench* bench = nullptr;
    EventProbe probe;
};

} // namespace cardtest
