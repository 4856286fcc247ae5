#include "dsp/CallerId.h"

#include "dsp/Mix.h"
#include "dsp/SpanDsp.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

namespace sim {

namespace {
// Three fields of at most this size keep the message within its one length byte.
constexpr size_t kMaxField = 80;
// Before an on-hook message: channel seizure, then the mark signal (80 marks, spandsp's
// default, is the figure for a call-waiting alert, not for a message between rings).
constexpr int kSeizureBits = 300;
constexpr int kMarkBits = 180;
// After the message, spandsp's own postamble: five more marks (its stop bits are one a byte).
constexpr int kPostambleBits = 5;
constexpr int kBaud = 1200;

struct Message {
    std::string number;
    std::string name;
    std::string time;
};
} // namespace

struct CallerIdSender::State {
    adsi_tx_state_t* tx = nullptr;
    bool active = false;
    std::vector<int16_t> scratch;
};

// The modulator is made for each message, not with the port: the card's ports are made before
// its first open, which is when its signal libraries are loaded.
CallerIdSender::CallerIdSender() : m_state(std::make_unique<State>()) {}

CallerIdSender::~CallerIdSender() {
    Reset();
}

void CallerIdSender::Reset() {
    if (m_state->tx != nullptr) {
        adsi_tx_free(m_state->tx);
        m_state->tx = nullptr;
    }
    m_state->active = false;
}

namespace {
// The multiple-data message without its sum, built here rather than with adsi_add_field,
// which doubles a length byte of 0x10. Returns its length.
int BuildMessage(const std::string& number, const std::string& name, const std::string& mmddhhmm,
                 uint8_t* msg) {
    int len = 0;
    msg[len++] = CLASS_MDMF_CALLERID;
    msg[len++] = 0; // filled in by adsi_tx_put_message
    auto add = [&](uint8_t type, const std::string& text) {
        if (text.empty()) {
            return;
        }
        size_t n = std::min<size_t>(text.size(), kMaxField);
        msg[len++] = type;
        msg[len++] = static_cast<uint8_t>(n);
        std::memcpy(msg + len, text.data(), n);
        len += static_cast<int>(n);
    };
    add(MCLASS_DATETIME, mmddhhmm);
    add(MCLASS_CALLER_NUMBER, number);
    add(MCLASS_CALLER_NAME, name);
    return len;
}
} // namespace

uint64_t CallerIdSender::DurationMs(const std::string& number, const std::string& name,
                                    const std::string& mmddhhmm) {
    uint8_t msg[256];
    const int bytes = BuildMessage(number, name, mmddhhmm, msg) + 1; // and the sum
    const int bits = kSeizureBits + kMarkBits + 10 * bytes + kPostambleBits;
    return (static_cast<uint64_t>(bits) * 1000 + kBaud - 1) / kBaud;
}

void CallerIdSender::Start(const std::string& number, const std::string& name,
                           const std::string& mmddhhmm) {
    Reset();
    m_state->tx = adsi_tx_init(nullptr, ADSI_STANDARD_CLASS);
    // -1: spandsp's own postamble and stop bits.
    adsi_tx_set_preamble(m_state->tx, kSeizureBits, kMarkBits, -1, -1);
    uint8_t msg[256];
    const int len = BuildMessage(number, name, mmddhhmm, msg);
    adsi_tx_state_t* tx = m_state->tx;
    m_state->active = adsi_tx_put_message(tx, msg, len) > 0;
    // The modulator starts a bit period in mark before it asks for the first bit: that would
    // be a 301st bit ahead of the seizure. Due at once, the first bit is the seizure's.
    tx->fsktx.baud_frac = SAMPLE_RATE * 100 - tx->fsktx.baud_rate;
}

bool CallerIdSender::Active() const {
    return m_state->active;
}

void CallerIdSender::Generate(int16_t* out, int n) {
    State& s = *m_state;
    if (!s.active) {
        return;
    }
    if (static_cast<int>(s.scratch.size()) < n) {
        s.scratch.resize(n);
    }
    // Goes through scratch because out may already hold other audio, which must be added to, not
    // overwritten.
    int got = adsi_tx(s.tx, s.scratch.data(), n);
    MixInto(out, s.scratch.data(), got);
    // Checked after mixing, so the last partial block is still heard.
    if (got < n || !s.tx->tx_signal_on) {
        s.active = false;
    }
}

struct CallerIdReceiver::State {
    adsi_rx_state_t* rx = nullptr;
    std::deque<Message> messages;
};

namespace {
constexpr size_t kMaxHeldMessages = 8;

void PutMessage(void* user, const uint8_t* msg, int len) {
    auto* s = static_cast<CallerIdReceiver::State*>(user);
    if (len <= 0) {
        return; // carrier and framing reports, not a message
    }
    // Type, length, then type-length-value fields; the checksum is already gone.
    if (len < 2 || msg[0] != CLASS_MDMF_CALLERID) {
        return;
    }
    // Bounded by both the declared length and the bytes delivered: a length byte of 20 with 30
    // bytes delivered ends at 22.
    int end = std::min(len, 2 + msg[1]);
    Message m;
    for (int pos = 2; pos + 2 <= end;) {
        uint8_t type = msg[pos];
        int fieldLen = msg[pos + 1];
        // A field that overruns the end stops the parse, but the fields read before it are kept
        // and queued.
        if (pos + 2 + fieldLen > end) {
            break;
        }
        std::string text(reinterpret_cast<const char*>(msg + pos + 2),
                         static_cast<size_t>(fieldLen));
        if (type == MCLASS_CALLER_NUMBER) {
            m.number = text;
        } else if (type == MCLASS_CALLER_NAME) {
            m.name = text;
        } else if (type == MCLASS_DATETIME) {
            m.time = text;
        }
        // Unknown types are stepped over too; a field of 8 bytes at 2 puts the next one at 12.
        pos += 2 + fieldLen;
    }
    // When nobody takes messages, the oldest gives way to the newest.
    if (s->messages.size() == kMaxHeldMessages) {
        s->messages.pop_front();
    }
    s->messages.push_back(std::move(m));
}
} // namespace

CallerIdReceiver::CallerIdReceiver() : m_state(std::make_unique<State>()) {}

CallerIdReceiver::~CallerIdReceiver() {
    if (m_state->rx != nullptr) {
        adsi_rx_free(m_state->rx);
    }
}

// The receiver's state is made with the first sound it hears, not with the telephone: the card's
// telephones are made before its first open, which is when its signal libraries are loaded.
void CallerIdReceiver::Reset() {
    if (m_state->rx != nullptr) {
        adsi_rx_free(m_state->rx);
        m_state->rx = nullptr;
    }
    m_state->messages.clear();
}

void CallerIdReceiver::Feed(const int16_t* in, int n) {
    if (m_state->rx == nullptr) {
        m_state->rx = adsi_rx_init(nullptr, ADSI_STANDARD_CLASS, PutMessage, m_state.get());
    }
    adsi_rx(m_state->rx, in, n);
}

bool CallerIdReceiver::TakeMessage(std::string* number, std::string* name, std::string* mmddhhmm) {
    if (m_state->messages.empty()) {
        return false;
    }
    // A reference into the queue, so the copies must come before pop_front; a null pointer skips
    // that field.
    Message& m = m_state->messages.front();
    if (number != nullptr) {
        *number = m.number;
    }
    if (name != nullptr) {
        *name = m.name;
    }
    if (mmddhhmm != nullptr) {
        *mmddhhmm = m.time;
    }
    m_state->messages.pop_front();
    return true;
}

} // namespace sim
