#include "card/ExchangeLine.h"

#include <vardex/vardex.h>

namespace sim {

RingCadence LineRingCadence() {
    RingCadence c;
    c.ring = {2000, 0, 0};
    c.pause = {4000, 0, 0};
    return c;
}

ExchangeLine::ExchangeLine() : m_ring(LineRingCadence()) {
    m_digits.onDigit = [this](char c) {
        m_heardDigits.push_back(c);
        if (m_dialling) {
            m_dialling = false;
            m_tone.Set(m_country, TONE_NULL);
        }
    };
}

vardex::LineState ExchangeLine::State() const {
    if (m_unready) {
        return vardex::LineState::Unready;
    }
    if (m_seized) {
        return vardex::LineState::Seized;
    }
    return m_ringingIn ? vardex::LineState::Ringing : vardex::LineState::Idle;
}

bool ExchangeLine::RingIn(const std::string& number, const std::string& name,
                          const std::string& stamp) {
    if (m_unready || m_seized || m_ringingIn) {
        return false;
    }
    m_ringingIn = true;
    m_ringMs = 0;
    m_number = number;
    m_name = name;
    m_stamp = stamp;
    m_callerId.Reset();
    return true;
}

bool ExchangeLine::FarEndStops(bool* wasRinging) {
    *wasRinging = m_ringingIn && !m_seized;
    if (*wasRinging) {
        m_ringingIn = false;
        m_callerId.Reset();
        return true;
    }
    if (m_seized && !m_unready) {
        m_dialling = false;
        m_tone.Set(m_country, TONE_BUSY);
        return true;
    }
    return false;
}

void ExchangeLine::TakeAway() {
    m_unready = true;
    m_ringingIn = false;
    m_callerId.Reset();
    m_tone.Set(m_country, TONE_NULL);
}

void ExchangeLine::GiveBack() {
    m_unready = false;
    if (m_seized && m_dialling) {
        m_tone.Set(m_country, TONE_DIAL);
    }
}

void ExchangeLine::Seize() {
    if (m_seized) {
        return;
    }
    m_seized = true;
    m_heardDigits.clear();
    m_digits.Reset();
    m_callerId.Reset();
    // Answering a ring-in joins the caller; seizing an idle line asks for a number.
    m_dialling = !m_ringingIn;
    m_ringingIn = false;
    m_tone.Set(m_country, m_dialling && !m_unready ? TONE_DIAL : TONE_NULL);
}

void ExchangeLine::Release() {
    m_seized = false;
    m_dialling = false;
    m_tone.Set(m_country, TONE_NULL);
}

void ExchangeLine::Flash() {
    if (!m_seized || m_unready) {
        return;
    }
    // A recall: the exchange asks for a number again.
    m_dialling = true;
    m_tone.Set(m_country, TONE_DIAL);
}

void ExchangeLine::Send(int16_t* out, int n) {
    m_ringBegan = false;
    if (m_unready) {
        return;
    }
    if (m_ringingIn) {
        const uint64_t blockMs = static_cast<uint64_t>(n) / 8;
        m_ringBegan = m_ring.RingStartsIn(m_ringMs, blockMs);
        const uint64_t cidAt = m_ring.FirstPauseMs() + kCallerIdDelayMs;
        if (m_ringMs <= cidAt && cidAt < m_ringMs + blockMs) {
            m_callerId.Start(m_number, m_name, m_stamp);
        }
        m_ringMs += blockMs;
        m_callerId.Generate(out, n);
        return;
    }
    if (m_seized) {
        m_tone.Generate(out, n);
    }
}

void ExchangeLine::Hear(const int16_t* in, int n) {
    m_level.Feed(in, n);
    if (m_seized && !m_unready) {
        m_digits.Feed(in, n);
    }
}

} // namespace sim
