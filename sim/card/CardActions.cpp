// The bench's actions on telephones and lines, and what it inspects of them. An action
// changes the far side at once; the card's events about it go out before the next block.
#include "card/Card.h"

#include "card/WallClock.h"
#include "dsp/AudioFile.h"
#include "dsp/FileDigits.h"
#include "dsp/Tones.h"

#include <algorithm>
#include <iterator>

namespace sim {

// Looks the channel up under m_mutex and answers false when it is missing or lacks the wanted
// side: a telephone when fxs is true, a line when it is false. The callers' lambdas can therefore
// use Phone() or Line() without a null check. The lock is held while fn runs, and the card's
// thread needs the same lock for its next block, so fn has to be short.
template <typename Fn> bool Card::Act(int channel, bool fxs, Fn fn) {
    std::lock_guard lock(m_mutex);
    Channel* c = ChannelLocked(channel);
    if (c == nullptr || (fxs ? c->Phone() == nullptr : c->Line() == nullptr)) {
        return false;
    }
    EventList events;
    const bool done = fn(*c, events);
    // RunBlockLocked puts m_pending ahead of the block's own events, which keeps an action before
    // the audio that follows it. On a closed card the events are dropped, though fn has already
    // changed the far side.
    if (m_open) {
        m_pending.Append(events);
    }
    return done;
}

bool Card::PhoneOffhook(int channel) {
    return Act(channel, true, [](Channel& c, EventList& e) { return c.PhoneOffhook(e); });
}

bool Card::PhoneHangup(int channel) {
    return Act(channel, true, [](Channel& c, EventList& e) { return c.PhoneHangup(e); });
}

bool Card::PhoneFlash(int channel) {
    return Act(channel, true, [](Channel& c, EventList& e) { return c.PhoneFlash(e); });
}

bool Card::PhoneDial(int channel, const std::string& digits) {
    return Act(channel, true, [&](Channel& c, EventList&) { return c.Phone()->Dial(digits); });
}

bool Card::PhoneSay(int channel, const std::string& wavPath) {
    // This first call only asks whether there is a telephone, so that a wrong channel fails before
    // a file is opened.
    if (!Act(channel, true, [](Channel&, EventList&) { return true; })) {
        return false; // no telephone there
    }
    // Read the file without the card's lock: the block clock must not wait for a disk.
    std::vector<int16_t> samples;
    std::string error;
    // A file that cannot be loaded gives the same false as a missing telephone; the error text
    // goes no further.
    if (!LoadAudioFile8k(wavPath, &samples, &error)) {
        return false;
    }
    // The lock was free during the read, so the telephone is looked up afresh. Act runs its
    // function at most once, which is what lets the lambda move the samples out.
    return Act(channel, true, [&](Channel& c, EventList&) {
        c.Phone()->SetVoice(std::move(samples));
        return true;
    });
}

bool Card::PhoneEcho(int channel, double lossDb, uint32_t delayMs) {
    return Act(channel, true, [&](Channel& c, EventList&) { return c.SetEcho(lossDb, delayMs); });
}

// Ends in the same Channel::SetEcho as PhoneEcho; the false given to Act is what limits it to
// ports with a line.
bool Card::LineEcho(int channel, double lossDb, uint32_t delayMs) {
    return Act(channel, false, [&](Channel& c, EventList&) { return c.SetEcho(lossDb, delayMs); });
}

// Works on both kinds of port and so does without Act. Channel::SetImpairments turns down an empty
// position or a line unfit for the port's kind.
bool Card::SetImpairments(int channel, const vardex::LineImpairments& line) {
    std::lock_guard lock(m_mutex);
    Channel* c = ChannelLocked(channel);
    return c != nullptr && c->SetImpairments(line);
}

vardex::LineImpairments Card::GetImpairments(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr ? c->Impairments() : vardex::LineImpairments{};
}

bool Card::SetFaults(int channel, uint32_t faults) {
    std::lock_guard lock(m_mutex);
    Channel* c = ChannelLocked(channel);
    if (c == nullptr || !c->SetFaults(faults)) {
        return false;
    }
    // Deliver withholds events by the card's list of dead ports, so the list is looked at again
    // under the same lock, and only after the channel has accepted the change.
    FindDeadPortsLocked();
    return true;
}

uint32_t Card::GetFaults(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr ? c->Faults() : 0;
}

namespace {
// std::copy takes its length from the source array alone, so a longer source would write past the
// end of the destination.
static_assert(vardex::kToneCadenceSteps == kMaxCadenceSteps, "the bench's tones are the table's");

vardex::ToneSpec SpecOf(const ToneDef& d) {
    vardex::ToneSpec t;
    t.freq1 = d.freq1;
    t.freq2 = d.freq2;
    std::copy(std::begin(d.cadenceMs), std::end(d.cadenceMs), t.cadenceMs);
    t.level1Dbm0 = d.level1Dbm0;
    t.level2Dbm0 = d.level2Dbm0;
    t.modulationHz = d.modulationHz;
    t.modulationDepth = d.modulationDepth;
    std::copy(std::begin(d.stepDb), std::end(d.stepDb), t.stepDb);
    return t;
}
} // namespace

// Writes to tone only on success. An unknown country gives a negative index, which is caught
// before ToneOf sees it.
bool Card::GetCountryTone(const std::string& country, int toneCode, vardex::ToneSpec* tone) const {
    std::lock_guard lock(m_mutex);
    const int index = CountryIndexNamed(country.c_str());
    const ToneDef* d = index >= 0 ? ToneOf(index, toneCode) : nullptr;
    if (d != nullptr) {
        *tone = SpecOf(*d);
    }
    return d != nullptr;
}

// Does the reverse of SpecOf and passes the result to OverrideTone. On an open card the && stops
// first, so the table stays as it was and the answer is false.
bool Card::SetCountryTone(const std::string& country, int toneCode, const vardex::ToneSpec& tone) {
    std::lock_guard lock(m_mutex);
    ToneDef d{};
    d.freq1 = tone.freq1;
    d.freq2 = tone.freq2;
    d.level1Dbm0 = tone.level1Dbm0;
    d.level2Dbm0 = tone.level2Dbm0;
    d.modulationHz = tone.modulationHz;
    d.modulationDepth = tone.modulationDepth;
    std::copy(std::begin(tone.cadenceMs), std::end(tone.cadenceMs), d.cadenceMs);
    std::copy(std::begin(tone.stepDb), std::end(tone.stepDb), d.stepDb);
    // The card's generators and recognisers hold on to the table while it is open.
    return !m_open && OverrideTone(CountryIndexNamed(country.c_str()), toneCode, d);
}

bool Card::LineRing(int channel, const std::string& number, const std::string& name) {
    std::string stamp;
    {
        // Act takes m_mutex itself, so this guard has its own scope and is gone before Act is
        // called.
        std::lock_guard lock(m_mutex);
        stamp = StampMMDDhhmm(WallClockLocked());
    }
    return Act(channel, false,
               [&](Channel& c, EventList&) { return c.LineRing(number, name, stamp); });
}

bool Card::LineStop(int channel) {
    return Act(channel, false, [](Channel& c, EventList& e) { return c.LineStop(e); });
}

bool Card::LineUnready(int channel) {
    return Act(channel, false, [](Channel& c, EventList& e) { return c.LineUnready(e); });
}

bool Card::LineReady(int channel) {
    return Act(channel, false, [](Channel& c, EventList& e) { return c.LineReady(e); });
}

// A missing channel or a port without a telephone answers Idle, just as a telephone at rest does.
// A caller who must tell them apart has to ask for the port's kind.
vardex::PhoneState Card::GetPhoneState(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr && c->Phone() != nullptr ? c->Phone()->State() : vardex::PhoneState::Idle;
}

// The string is returned by value and made before the lock is released, so later blocks cannot
// change it under the caller.
std::string Card::PhoneCallerNumber(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr && c->Phone() != nullptr ? c->Phone()->CallerNumber() : "";
}

std::string Card::PhoneCallerName(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr && c->Phone() != nullptr ? c->Phone()->CallerName() : "";
}

std::string Card::PhoneCallerTime(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr && c->Phone() != nullptr ? c->Phone()->CallerTime() : "";
}

std::string Card::PhoneHeardDigits(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr && c->Phone() != nullptr ? c->Phone()->HeardDigits() : "";
}

std::string Card::PhoneHeardTone(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr && c->Phone() != nullptr ? c->Phone()->HeardTone() : "";
}

std::vector<uint8_t> Card::PhoneLastBlocks(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr && c->Phone() != nullptr ? c->Phone()->LastBlocks()
                                                 : std::vector<uint8_t>{};
}

// Without a telephone the answer is the meter's silence level and not 0, because 0 dBm0 is a loud
// signal.
double Card::PhoneHeardLevel(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr && c->Phone() != nullptr ? c->Phone()->HeardLevel()
                                                 : LevelMeter::kSilenceDbm0;
}

vardex::LineState Card::GetLineState(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr && c->Line() != nullptr ? c->Line()->State() : vardex::LineState::Idle;
}

std::string Card::LineHeardDigits(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr && c->Line() != nullptr ? c->Line()->HeardDigits() : "";
}

double Card::LineHeardLevel(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr && c->Line() != nullptr ? c->Line()->HeardLevel()
                                                : LevelMeter::kSilenceDbm0;
}

// Uses nothing of the card's state and takes no lock, so a long file does not hold up the block
// clock.
bool Card::FileDigits(const std::string& path, std::string* digits, std::string* error) const {
    return DetectFileDigits(path, digits, error);
}

// Measures the card's side: Channel::Capture feeds this meter after echo cancelling and microphone
// gain. Either kind of port will do, so only an empty position is turned away.
double Card::CaptureLevel(int channel) const {
    std::lock_guard lock(m_mutex);
    const Channel* c = ChannelLocked(channel);
    return c != nullptr && !c->GetPosition().IsEmpty() ? c->CaptureLevel()
                                                       : LevelMeter::kSilenceDbm0;
}

bool Card::WatchSignal(int channel) {
    // -1 skips the port check. It matches no channel in RunBlockLocked, so it ends the watching.
    if (channel != -1 && GetPortKind(channel) == vardex::PortKind::None) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_signal.Watch(channel);
    return true;
}

int Card::WatchedSignal() const {
    std::lock_guard lock(m_mutex);
    return m_signal.Watched();
}

// Everything is read under one lock, so the channel, its blocks and its kind belong together.
void Card::ReadSignal(uint64_t after, vardex::SignalReading* out) const {
    std::lock_guard lock(m_mutex);
    out->channel = m_signal.Watched();
    m_signal.CopyAfter(after, &out->blocks);
    const Channel* c = ChannelLocked(out->channel);
    out->kind = c != nullptr ? c->View().kind : vardex::PortKind::None;
    out->country = m_open && c != nullptr ? TonesOf(c->Country()).name : "";
    // Cleared first, so a line or a missing channel reports zeros and not what the caller's
    // structure held before.
    std::fill(std::begin(out->ringCadenceMs), std::end(out->ringCadenceMs), 0);
    if (c != nullptr && c->Phone() != nullptr) {
        const RingCadence& cadence = c->Settings().cadence;
        for (size_t g = 0; g < 3; ++g) {
            // Rings and pauses are interleaved: rings 400, 400, 0 with pauses 200, 2000, 0 become
            // 400, 200, 400, 2000, 0, 0.
            out->ringCadenceMs[2 * g] = cadence.ring[g];
            out->ringCadenceMs[2 * g + 1] = cadence.pause[g];
        }
    }
}

bool Card::ListenTo(int channel) {
    if (channel != -1 && GetPortKind(channel) == vardex::PortKind::None) {
        return false;
    }
    // RunBlockLocked reads the selection once at the start of a block, so a change made during a
    // block counts from the next one.
    m_tap.ListenTo(channel);
    return true;
}

} // namespace sim
