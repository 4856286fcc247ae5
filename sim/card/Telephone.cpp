#include "card/Telephone.h"

#include "dsp/BlockMath.h"
#include "dsp/G711.h"
#include "dsp/Mix.h"
#include "dsp/Prefetch.h"

#include <algorithm>

namespace sim {

Telephone::Telephone() : m_tones(std::make_unique<ToneRecognizer>(0)) {
    m_digits.onDigit = [this](char c) { m_heardDigits.push_back(c); };
}

void Telephone::SetCountry(int countryIndex) {
    m_tones = std::make_unique<ToneRecognizer>(countryIndex);
}

vardex::PhoneState Telephone::State() const {
    if (m_offhook) {
        return vardex::PhoneState::Offhook;
    }
    return m_ringing ? vardex::PhoneState::Ringing : vardex::PhoneState::Idle;
}

bool Telephone::LiftHandset() {
    if (m_offhook) {
        return false;
    }
    m_offhook = true;
    m_ringing = false;
    m_heardDigits.clear();
    m_digits.Reset();
    m_tones->Reset();
    m_voicePos = 0;
    return true;
}

bool Telephone::ReplaceHandset() {
    if (!m_offhook) {
        return false;
    }
    m_offhook = false;
    m_dialler.Reset();
    m_callerId.Reset();
    m_tones->Reset();
    return true;
}

void Telephone::SetRinging(bool on) {
    if (on && !m_ringing) {
        m_callerId.Reset();
    }
    m_ringing = on && !m_offhook;
}

bool Telephone::Dial(const std::string& digits) {
    if (!m_offhook) {
        return false;
    }
    m_dialler.Queue(digits);
    return true;
}

void Telephone::SetVoice(std::vector<int16_t> samples) {
    m_voice = std::move(samples);
    m_voicePos = 0;
}

void Telephone::Send(int16_t* out, int n) {
    if (!m_offhook) {
        return;
    }
    m_dialler.Generate(out, n);
    // The voice plays once from the moment it is given (or from the next lift).
    const size_t take = std::min(static_cast<size_t>(n), m_voice.size() - m_voicePos);
    MixInto(out, m_voice.data() + m_voicePos, static_cast<int>(take));
    m_voicePos += take;
}

void Telephone::Hear(const int16_t* in, int n) {
    if (m_heard.empty()) {
        m_heard.resize(kHeardBlocksKept * kBlockSamples);
    }
    m_level.Feed(in, n);
    const size_t len = std::min(static_cast<size_t>(n), kBlockSamples);
    // A silent block over a silent block leaves the same bytes.
    const bool silent = len == kBlockSamples && IsSilent(in, n);
    if (!silent || !m_heardSilent[m_heardNext]) {
        LinearToUlaw(in, m_heard.data() + m_heardNext * kBlockSamples, len);
    }
    m_heardSilent[m_heardNext] = silent;
    m_heardNext = (m_heardNext + 1) % kHeardBlocksKept;
    m_heardCount = std::min(m_heardCount + 1, kHeardBlocksKept);
    if (m_offhook) {
        m_digits.Feed(in, n);
        m_tones->Feed(in, n);
        return;
    }
    // Caller ID comes only while it rings, and each ring starts it afresh (SetRinging), so
    // what it heard on-hook before cannot change what it decodes.
    if (!m_decodesCallerId || !m_ringing) {
        return;
    }
    m_callerId.Feed(in, n);
    std::string number, name, time;
    while (m_callerId.TakeMessage(&number, &name, &time)) {
        m_callerNumber = number;
        m_callerName = name;
        m_callerTime = time;
    }
}

void Telephone::HearSilence(uint64_t blocks) {
    static constexpr int16_t kSilence[kBlockSamples] = {};
    const int n = static_cast<int>(kBlockSamples);
    // Off the hook its detectors hear every block; ringing, its caller-ID receiver does.
    const bool listens = m_offhook || (m_ringing && m_decodesCallerId);
    const uint64_t heard = listens ? blocks : std::min<uint64_t>(blocks, kHeardBlocksKept);
    for (uint64_t i = 0; i < heard; ++i) {
        Hear(kSilence, n);
    }
    // Every place in the ring holds silence now: the other blocks only turn it.
    const uint64_t turns = blocks - heard;
    m_level.FeedSilence(turns, n);
    m_heardNext = (m_heardNext + turns % kHeardBlocksKept) % kHeardBlocksKept;
}

void Telephone::PrefetchOwnMemory() const {
    PrefetchRange(this, &m_level);
}

void Telephone::PrefetchMemory() const {
    // A silent block leaves a silent place as it is (Hear), so that one is not fetched.
    if (!m_heard.empty() && !m_heardSilent[m_heardNext]) {
        const uint8_t* slot = m_heard.data() + m_heardNext * kBlockSamples;
        PrefetchRange(slot, slot + kBlockSamples - 1);
    }
}

int Telephone::HeardToneCode() const {
    return m_offhook ? m_tones->Current() : 0;
}

std::string Telephone::HeardTone() const {
    return m_offhook ? ToneName(m_tones->Current()) : "";
}

std::vector<uint8_t> Telephone::LastBlocks() const {
    std::vector<uint8_t> all;
    all.reserve(m_heardCount * kBlockSamples);
    const size_t first = (m_heardNext + kHeardBlocksKept - m_heardCount) % kHeardBlocksKept;
    for (size_t i = 0; i < m_heardCount; ++i) {
        const uint8_t* b = m_heard.data() + ((first + i) % kHeardBlocksKept) * kBlockSamples;
        all.insert(all.end(), b, b + kBlockSamples);
    }
    return all;
}

} // namespace sim
