/*
 * Plays the exchange at the far end of a line as a small state machine. Hook and bench calls
 * change a few flags and choose a tone; Send then turns that state into samples block by block,
 * while Hear measures the card's audio and picks digits out of it. The first digit recognised
 * comes back through a callback and ends dial tone. Unready outranks the other states throughout.
 */
#include "card/ExchangeLine.h"

#include "dsp/Mix.h"
#include "dsp/Prefetch.h"

#include <vardex/vardex.h>

#include <algorithm>
#include <vector>

namespace sim {

RingCadence LineRingCadence() {
    RingCadence c;
    c.ring = {2000, 0, 0};
    c.pause = {4000, 0, 0};
    return c;
}

// The callback holds this object's address, so the line must stay where it was built. Only the
// first digit after dial tone began stops the tone; later ones are just appended.
ExchangeLine::ExchangeLine() : m_ring(LineRingCadence()) {
    m_digits.onDigit = [this](char c) {
        m_heardDigits.push_back(c);
        if (m_dialling) {
            m_dialling = false;
            PlayTone(TONE_NULL);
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

// Send has already moved m_ringMs past its block, so the block's last millisecond is one less.
// After 100 blocks of 20 ms it is 2000, and 1999 still lies in the 2000 ms ring.
bool ExchangeLine::RingOn() const {
    return m_ringingIn && m_ringMs > 0 && m_ring.RingingAt(m_ringMs - 1);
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
        // Otherwise a digit heard now would silence the busy tone, and GiveBack would bring dial
        // tone back.
        m_dialling = false;
        PlayTone(TONE_BUSY);
        return true;
    }
    return false;
}

// m_seized and m_dialling are left alone, so GiveBack can resume dial tone if the card still holds
// the line.
void ExchangeLine::TakeAway() {
    m_unready = true;
    m_ringingIn = false;
    m_callerId.Reset();
    PlayTone(TONE_NULL);
}

void ExchangeLine::GiveBack() {
    m_unready = false;
    if (m_seized && m_dialling) {
        PlayTone(TONE_DIAL);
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
    // Cleared only after m_dialling was taken from it; the other order would give an answered call
    // dial tone.
    m_ringingIn = false;
    PlayTone(m_dialling && !m_unready ? TONE_DIAL : TONE_NULL);
}

void ExchangeLine::Release() {
    m_seized = false;
    m_dialling = false;
    PlayTone(TONE_NULL);
}

void ExchangeLine::Flash() {
    if (!m_seized || m_unready) {
        return;
    }
    // A recall: the exchange asks for a number again.
    m_dialling = true;
    PlayTone(TONE_DIAL);
}

void ExchangeLine::PlayTone(int toneCode) {
    // Only the sound is withheld: m_dialling stays set, and busy tone still plays.
    m_tone.Set(m_country, toneCode == TONE_DIAL && !m_givesDialTone ? TONE_NULL : toneCode);
    m_toneMs = 0;
}

namespace {
// A wrong cadence: whatever the tone, 150 ms of it every 600 ms, which no country uses.
constexpr uint64_t kWrongOnMs = 150;
constexpr uint64_t kWrongPeriodMs = 600;
constexpr int kMaxToneBlock = 160;
} // namespace

void ExchangeLine::Send(int16_t* out, int n) {
    // Cleared before the early returns, so a ring start is reported for one block only.
    m_ringBegan = false;
    if (m_unready) {
        return;
    }
    if (m_ringingIn) {
        const uint64_t blockMs = static_cast<uint64_t>(n) / 8;
        const uint64_t cidAt = CallerIdStartMs(LineRingCadence(), blockMs);
        if (m_ringMs == 0) {
            // The caller ID must fit in the first pause.
            m_ring = RingSchedule(
                LineRingCadence(),
                CallerIdQuietUntilMs(LineRingCadence(), blockMs,
                                     CallerIdSender::DurationMs(m_number, m_name, m_stamp)));
        }
        m_ringBegan = m_ring.RingStartsIn(m_ringMs, blockMs);
        // The half-open window starts the caller ID once: a start at 2510 ms belongs to the 20 ms
        // block from 2500, not to the one from 2520.
        if (m_ringMs <= cidAt && cidAt < m_ringMs + blockMs) {
            m_callerId.Start(m_number, m_name, m_stamp);
        }
        m_ringMs += blockMs;
        m_callerId.Generate(out, n);
        return;
    }
    if (!m_seized) {
        return;
    }
    if (!m_wrongCadence) {
        m_tone.Generate(out, n);
        return;
    }
    int16_t tone[kMaxToneBlock] = {};
    const int len = std::min(n, kMaxToneBlock);
    m_tone.Generate(tone, len);
    for (int i = 0; i < len; ++i) {
        const uint64_t ms = m_toneMs + static_cast<uint64_t>(i) / 8;
        // With m_toneMs at 140, samples 0 to 79 pass and sample 80, at 150 ms, is the first one
        // muted.
        if (ms % kWrongPeriodMs < kWrongOnMs) {
            out[i] = Saturate(out[i] + tone[i]);
        }
    }
    m_toneMs += static_cast<uint64_t>(len) / 8;
}

void ExchangeLine::Hear(const int16_t* in, int n) {
    m_level.Feed(in, n);
    if (m_seized && !m_unready) {
        m_digits.Feed(in, n);
    }
}

void ExchangeLine::HearSilence(uint64_t blocks, int n) {
    // The digit detector runs only on a seized, ready line and must then get each block; otherwise
    // the level meter can take them all in one call.
    if (m_seized && !m_unready) {
        const std::vector<int16_t> silence(static_cast<size_t>(std::max(n, 0)), 0);
        for (uint64_t i = 0; i < blocks; ++i) {
            Hear(silence.data(), n);
        }
        return;
    }
    m_level.FeedSilence(blocks, n);
}

void ExchangeLine::PrefetchOwnMemory() const {
    // This relies on member order: a field used every block must be declared before m_level to be
    // covered.
    PrefetchRange(this, &m_level);
}

} // namespace sim
