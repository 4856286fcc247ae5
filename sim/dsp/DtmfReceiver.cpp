#include "dsp/DtmfReceiver.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {
// A frame at this share of the key's power or less counts towards the pause that ends it.
constexpr double kQuietShare = 0.25;
} // namespace

// What the last Feed of at most DtmfFrames::kMaxSamples was given, the state it began from and
// the frames it found; its state after is the receiver's own while `valid` holds.
struct DtmfReceiver::LastFeed {
    bool valid = false;
    int n = 0;
    DtmfFrames before;
    int16_t samples[DtmfFrames::kMaxSamples];
    int count = 0;
    DtmfFrame frames[DtmfFrames::kMaxFrames];
};

DtmfReceiver::DtmfReceiver() = default;
DtmfReceiver::~DtmfReceiver() = default;

void DtmfReceiver::KeepLastFeed() {
    if (!m_last) {
        m_last = std::make_unique<LastFeed>();
    }
}

void DtmfReceiver::Reset() {
    m_frames.Reset();
    m_key = -1;
    m_keyPower = 0;
    m_quietFrames = 0;
    m_onsetKey = -1;
    m_onsetCount = 0;
    if (m_last) {
        m_last->valid = false;
    }
}

void DtmfReceiver::SkipSilence(int64_t samples) {
    if (m_frames.SkipSilence(samples) && m_last) {
        m_last->valid = false;
    }
}

void DtmfReceiver::Feed(const int16_t* x, int n) {
    if (m_last) {
        m_last->valid = false;
    }
    DtmfFrame frames[DtmfFrames::kMaxFrames];
    for (int at = 0; at < n; at += DtmfFrames::kMaxSamples) {
        const int take = std::min(DtmfFrames::kMaxSamples, n - at);
        const bool keep = m_last && take == n;
        if (keep) {
            // Copied as bytes: the struct assignment's rep movs costs more for this size.
            std::memcpy(static_cast<void*>(&m_last->before), &m_frames, sizeof m_frames);
        }
        const int count = m_frames.Feed(x + at, take, frames);
        for (int i = 0; i < count; ++i) {
            Take(frames[i]);
        }
        if (keep) {
            m_last->valid = true;
            m_last->n = n;
            std::memcpy(m_last->samples, x, sizeof(int16_t) * static_cast<size_t>(n));
            m_last->count = count;
            std::copy(frames, frames + count, m_last->frames);
        }
    }
}

bool DtmfReceiver::FeedAlongside(const DtmfReceiver& partner, const int16_t* x, int n) {
    const LastFeed* last = partner.m_last.get();
    if (last == nullptr || !last->valid || last->n != n || !m_frames.SameState(last->before) ||
        std::memcmp(last->samples, x, sizeof(int16_t) * static_cast<size_t>(n)) != 0) {
        Feed(x, n);
        return false;
    }
    if (m_last) {
        m_last->valid = false;
    }
    std::memcpy(static_cast<void*>(&m_frames), &partner.m_frames, sizeof m_frames);
    for (int i = 0; i < last->count; ++i) {
        Take(last->frames[i]);
    }
    return true;
}

void DtmfReceiver::Take(const DtmfFrame& frame) {
    if (frame.key >= 0) {
        m_quietFrames = 0;
        if (frame.key == m_key) {
            m_onsetCount = 0;
            return;
        }
        m_onsetCount = frame.key == m_onsetKey ? m_onsetCount + 1 : 1;
        m_onsetKey = frame.key;
        if (m_onsetCount >= kOnFrames) {
            // A key, or another key without a pause between.
            m_key = frame.key;
            m_keyPower = frame.tonePower;
            m_onsetCount = 0;
            if (onDigit) {
                onDigit(kDtmfKeys[m_key]);
            }
        }
        return;
    }
    m_onsetCount = 0;
    if (m_key < 0) {
        return;
    }
    // A frame that holds the key's tones but failed a test, or something as loud, keeps it:
    // only a pause ends it.
    if (frame.power > kQuietShare * m_keyPower) {
        m_quietFrames = 0;
    } else if (++m_quietFrames >= kPauseFrames) {
        m_key = -1;
        m_quietFrames = 0;
    }
}

} // namespace sim
