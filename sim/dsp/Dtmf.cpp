#include "dsp/Dtmf.h"

#include "dsp/BlockMath.h"
#include "dsp/DtmfReceiver.h"
#include "dsp/Mix.h"
#include "dsp/TonePeriod.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <vector>

namespace sim {

namespace {
constexpr int kToneMs = 80;
constexpr int kPauseMs = 80;

bool IsDtmfDigit(char c) {
    return std::strchr("0123456789*#ABCD", c) != nullptr && c != 0;
}

// spandsp's keypad order, row by row; a digit's row gives its low tone, its column its high.
constexpr char kKeypad[] = "123A456B789C*0#D";
constexpr int kRowHz[4] = {697, 770, 852, 941};
constexpr int kColumnHz[4] = {1209, 1336, 1477, 1633};
constexpr int kToneSamples = kToneMs * 8;
constexpr int kDigitSamples = (kToneMs + kPauseMs) * 8;

// The digit's two tones as dtmf_tx makes them: its tone generator from phase 0, the low group at
// the level, the high group at the level plus the twist.
std::shared_ptr<const TonePeriod> DigitTone(char digit, int level, int twist) {
    const int at = static_cast<int>(std::strchr(kKeypad, digit) - kKeypad);
    ToneDef tone{};
    tone.freq1 = kRowHz[at / 4];
    tone.freq2 = kColumnHz[at % 4];
    tone.level1Dbm0 = level;
    tone.level2Dbm0 = level + twist;
    return TonePeriodOf(tone);
}
} // namespace

// dtmf_tx's digit, stepped as it steps it: the tones for kToneMs, silence for kPauseMs, a digit's
// end reported by the call that has samples to make past it (the next one when it ends a block).
// Its tones come from the shared cache of periods, which holds what spandsp's generator makes,
// rather than being made per telephone.
struct DtmfSender::State {
    std::string pending; // digits not yet begun
    char current = 0;    // the digit being sent, 0 when idle
    int position = 0;    // samples of it sent
    // Its tones, at the level set when it began; kept past its end so that the cache keeps them.
    std::shared_ptr<const TonePeriod> tone;
    int level = DtmfSender::kDefaultLevelDbm0;
    int twist = 0;
};

DtmfSender::DtmfSender() : m_state(std::make_unique<State>()) {
    Reset();
}

DtmfSender::~DtmfSender() = default;

void DtmfSender::Reset() {
    m_state->pending.clear();
    m_state->current = 0;
    m_state->position = 0;
    m_state->tone.reset();
}

void DtmfSender::SetLevel(int lowGroupDbm0, int twistDb) {
    // As with dtmf_tx, a digit already begun keeps its level.
    m_state->level = lowGroupDbm0;
    m_state->twist = twistDb;
}

void DtmfSender::Queue(const std::string& digits) {
    for (char c : digits) {
        char d = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (IsDtmfDigit(d)) {
            m_state->pending.push_back(d);
        }
    }
}

bool DtmfSender::Idle() const {
    return m_state->current == 0 && m_state->pending.empty();
}

void DtmfSender::Generate(int16_t* out, int n) {
    State& s = *m_state;
    int done = 0;
    while (done < n) {
        if (s.current == 0) {
            if (s.pending.empty()) {
                return;
            }
            s.current = s.pending.front();
            s.pending.erase(0, 1);
            s.position = 0;
            s.tone = DigitTone(s.current, s.level, s.twist);
        }
        const int got = std::min(kDigitSamples - s.position, n - done);
        // The tone starts at the period's start and is shorter than a period: no wrap.
        const int toned = std::clamp(kToneSamples - s.position, 0, got);
        MixInto(out + done, s.tone->samples.data() + s.position, toned);
        s.position += got;
        done += got;
        if (done < n) {
            char sent = s.current;
            s.current = 0;
            if (onDigitSent) {
                onDigitSent(sent);
            }
        }
    }
}

namespace {
// Relaxed loads and stores rather than an increment: one card thread counts, and a count lost
// between two cards' threads costs nothing but the benchmark's figure.
std::atomic<uint64_t> g_callsHeard{0};
std::atomic<uint64_t> g_callsShared{0};

void Count(std::atomic<uint64_t>& counter) {
    counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}
} // namespace

DtmfDetector::DtmfDetector() : m_receiver(std::make_unique<DtmfReceiver>()) {
    m_receiver->onDigit = [this](char digit) {
        if (onDigit) {
            onDigit(digit);
        }
    };
}

DtmfDetector::~DtmfDetector() = default;

uint64_t DtmfDetector::CallsHeard() {
    return g_callsHeard.load(std::memory_order_relaxed);
}

uint64_t DtmfDetector::CallsShared() {
    return g_callsShared.load(std::memory_order_relaxed);
}

void DtmfDetector::Reset() {
    m_receiver->Reset();
}

bool DtmfDetector::Resting() const {
    return m_receiver->AtRest();
}

void DtmfDetector::ShareFramesWith(DtmfDetector& partner) {
    partner.m_receiver->KeepLastFeed();
    m_partner = partner.m_receiver.get();
}

void DtmfDetector::Feed(const int16_t* in, int n) {
    if (n <= 0) {
        return;
    }
    if (m_receiver->AtRest() && IsSilent(in, n)) {
        m_receiver->SkipSilence(n);
        return;
    }
    Count(g_callsHeard);
    if (m_partner != nullptr) {
        if (m_receiver->FeedAlongside(*m_partner, in, n)) {
            Count(g_callsShared);
        }
    } else {
        m_receiver->Feed(in, n);
    }
}

void DtmfDetector::FeedSilence(int64_t blocks, int n) {
    if (n <= 0) {
        return;
    }
    std::vector<int16_t> zeros;
    for (; blocks > 0 && !m_receiver->AtRest(); --blocks) {
        if (zeros.empty()) {
            zeros.assign(static_cast<size_t>(n), 0);
        }
        Feed(zeros.data(), n);
    }
    if (blocks > 0) {
        m_receiver->SkipSilence(blocks * n);
    }
}

} // namespace sim
