/*
 * Runs one port of the card, with a telephone or an exchange line at its far end, one block at a
 * time. RunBlock makes the output in Playback, gives it to the hybrid for its echo, takes the
 * input through Capture and passes the output to the far end in Deliver. Emit adds events to
 * whichever list m_sink points at during those steps. A port where nothing sounds may rest:
 * RunBlock then only counts blocks, and Wake later feeds that many blocks of silence to the
 * detectors and meters. Code that changes what they depend on must call Wake first, as Open, Close
 * and Command do.
 */
#include "card/Channel.h"

#include "audio/AudioChannel.h"
#include "audio/AudioEngine.h"
#include "card/Statuses.h"
#include "dsp/BlockMath.h"
#include "dsp/G711.h"
#include "dsp/Prefetch.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {

// A zero-terminated text inside a fixed field; a field without a zero is taken whole.
std::string FieldText(const uint8_t* field, size_t size) {
    // The search is bounded by size, so a full field is not read past its end. A field that starts
    // with zero gives an empty string.
    const void* end = std::memchr(field, 0, size);
    const size_t n = end == nullptr ? size : static_cast<const uint8_t*>(end) - field;
    return std::string(reinterpret_cast<const char*>(field), n);
}

// The longest a channel stays at rest before its counted blocks are applied: bounds what a
// wake does, and keeps the detectors' own counts of silence well inside their limits.
constexpr uint32_t kMaxRestBlocks = 1500; // 30 s
// At 8 kHz there are 8 samples to a millisecond, so 160 samples make 20 ms, the step by which
// m_ringMs advances.
constexpr uint64_t kBlockMs = kBlockSamples / 8;

double BlockDbm0(const int16_t* samples, int n) {
    // The exact sum, as the sum in doubles is for a block.
    return MeanPowerDbm0(static_cast<double>(SumOfSquares(samples, n)) / n);
}

} // namespace

Channel::Channel(int index, Position position, AudioEngine* engine)
    : m_index(index), m_position(position), m_engine(engine),
      m_audio(engine != nullptr ? engine->Audio() : nullptr) {
    // A port gets a telephone or a line, never both, and an empty position gets neither. Later
    // code relies on this: past the check for an empty position, no telephone means there is a
    // line.
    if (position.IsFxs()) {
        m_phone = std::make_unique<Telephone>();
        m_callerIdOut = std::make_unique<CallerIdSender>();
    } else if (position.IsFxo()) {
        m_line = std::make_unique<ExchangeLine>();
        m_callerIdIn = std::make_unique<CallerIdReceiver>();
        // Country 0 only serves until Open, which makes a new recogniser for the real country.
        m_lineTones = std::make_unique<ToneRecognizer>(0);
    }
    // On an ideal line the far end hears just what the speaker row does.
    if (m_phone) {
        m_phone->ShareDigitFramesWith(m_spkDetect);
    } else if (m_line) {
        m_line->ShareDigitFramesWith(m_spkDetect);
    }
    // The callbacks hold this, so a Channel must stay at one address once it is built.
    m_dtmfOut.onDigitSent = [this](char c) { Emit(SNDDTMF, static_cast<uint8_t>(c)); };
    m_micDetect.onDigit = [this](char c) {
        if (m_signal != nullptr) {
            m_signal->sentDigit = c;
        }
        Emit(RCVDTMF, static_cast<uint8_t>(c));
    };
    m_spkDetect.onDigit = [this](char c) { Emit(RCVDTMF, static_cast<uint8_t>(c)); };
}

void Channel::PrefetchOwnMemory() const {
    // The first line says whether the block is at rest, and a block at rest reads no other.
    __builtin_prefetch(this);
}

// RunBlockLocked calls this six channels ahead, after PrefetchOwnMemory at twelve, so m_audio and
// m_resting can be read here without a wait.
void Channel::PrefetchPartsMemory() const {
    if (m_audio != nullptr) {
        m_audio->PrefetchMemory(); // the flags every block reads
    }
    if (m_resting) {
        return; // a block at rest reads nothing else
    }
    // Only members declared before m_captureLevel are sure to be covered; a new member that busy
    // blocks use belongs among them.
    PrefetchRange(this, &m_captureLevel);
    if (m_phone) {
        m_phone->PrefetchOwnMemory();
    }
    if (m_line) {
        m_line->PrefetchOwnMemory();
    }
    if (m_engine != nullptr) {
        __builtin_prefetch(m_engine);
    }
}

void Channel::PrefetchDeepMemory() const {
    if (m_phone && !m_resting) {
        m_phone->PrefetchMemory();
    }
}

// RunBlock aims m_sink at m_playbackEvents for Playback and at the caller's list for Capture, and
// clears it afterwards. A detector that fires at another time, as in Wake, therefore raises no
// event.
void Channel::Emit(uint8_t type, uintptr_t value) {
    if (m_sink != nullptr) {
        m_sink->Add(type, m_index, value);
    }
}

// Returns the card's side to its defaults for the given country. Faults and impairments are not
// touched, so what the bench has set outlasts an open.
void Channel::Open(int countryIndex) {
    Wake(); // the telephone's kept blocks outlast an open
    m_country = countryIndex;
    m_settings = ChannelSettings{};
    m_dtmfOut.Reset();
    m_dtmfOutBusy = false;
    m_toneOut.Set(countryIndex, TONE_NULL);
    m_toneOn = false;
    m_micDetect.Reset();
    m_spkDetect.Reset();
    // The canceller goes altogether, so the next CMD_SET_ECHO_CANCEL starts a new one. Switching
    // off and on within one open keeps the old one.
    m_echo.reset();
    m_hybrid.Clear();
    m_captureLevel.Reset();
    m_sentBlockDbm0 = LevelMeter::kSilenceDbm0;
    m_receivedBlockDbm0 = LevelMeter::kSilenceDbm0;
    // The buffer and m_pcmInSilent must agree: Capture skips the encoding of a silent block when
    // the flag is set, trusting that these bytes are silence already.
    m_pcmIn.fill(kUlawSilence);
    m_pcmInSilent = true;
    StopRinging();
    if (m_phone) {
        m_phone->SetCountry(countryIndex);
        m_phone->ResetHeardLevel();
    }
    if (m_line) {
        m_line->SetCountry(countryIndex);
        m_line->ResetHeardLevel();
        m_callerIdIn->Reset();
        m_lineTones = std::make_unique<ToneRecognizer>(countryIndex);
        m_lastTone = TONE_NULL;
    }
    if (m_engine != nullptr) {
        m_engine->Reset();
    }
}

// Stops whatever the card is sounding and lets the line go, without events. The settings stay
// until the next Open replaces them.
void Channel::Close() {
    Wake();
    StopRinging();
    m_dtmfOut.Reset();
    m_dtmfOutBusy = false;
    m_toneOut.Set(m_country, TONE_NULL);
    m_toneOn = false;
    if (m_line) {
        m_line->Release();
    }
}

void Channel::ReportPresentState(EventList& events) const {
    if (m_phone) {
        if (m_phone->Offhook()) {
            events.Add(FXS_OFFHOOK, m_index);
        } else {
            events.Add(LINE, m_index, LINE_HANGUP);
        }
    } else if (m_line) {
        // Unready is tested first, so a line that has been taken away is reported as such even if
        // it counts as ringing.
        const uint8_t state = m_line->Unready()     ? LINE_UNREADY
                              : m_line->RingingIn() ? LINE_RINGING
                                                    : LINE_HANGUP;
        events.Add(LINE, m_index, state);
    }
}

vardex::PortView Channel::View() const {
    vardex::PortView view;
    if (m_phone) {
        view.kind = vardex::PortKind::Fxs;
        view.phone = m_phone->State();
        // m_ringMs already stands at the end of the last block, so its last millisecond is asked
        // about: 19 after the first block. Before that block the time is 0 and there is nothing to
        // ask.
        view.ringOn = m_ringing && m_ringMs > 0 && m_ringSchedule.RingingAt(m_ringMs - 1);
        view.callerNumber = m_phone->CallerNumber();
        view.callerName = m_phone->CallerName();
        view.heardDigits = m_phone->HeardDigits();
        view.tone = m_phone->HeardTone();
    } else if (m_line) {
        view.kind = vardex::PortKind::Fxo;
        view.line = m_line->State();
        view.ringOn = m_line->RingOn();
        view.heardDigits = m_line->HeardDigits();
        // Capture follows tones only on a seized line that is ready; at other times m_lastTone may
        // be left over from an earlier call.
        view.tone = m_line->Seized() && !m_line->Unready() ? ToneName(m_lastTone) : "";
    }
    return view;
}

// RunBlock takes this count before a block and compares it after Deliver to see whether the far
// end heard a digit.
size_t Channel::HeardDigitCount() const {
    if (m_phone) {
        return m_phone->HeardDigits().size();
    }
    return m_line ? m_line->HeardDigits().size() : 0;
}

// Fills in tone and ringing only, so it serves a block at rest too. Samples and digits come from
// Capture, RunBlock and the microphone detector's callback.
void Channel::NoteSignal(vardex::SignalBlock& signal) const {
    if (m_phone) {
        signal.tone = static_cast<uint8_t>(m_phone->HeardToneCode());
        signal.ringOn = m_ringing && m_ringMs > 0 && m_ringSchedule.RingingAt(m_ringMs - 1);
    } else if (m_line) {
        signal.tone = m_line->Seized() && !m_line->Unready() ? static_cast<uint8_t>(m_lastTone) : 0;
        signal.ringOn = m_line->RingOn();
    }
}

// Also cuts off a caller ID message that is half sent. On a line port it only clears the flag.
void Channel::StopRinging() {
    m_ringing = false;
    if (m_callerIdOut) {
        m_callerIdOut->Reset();
    }
    if (m_phone) {
        m_phone->SetRinging(false);
    }
}

// The caller must have matched the code to the port: the FXO codes use m_line and the ring start
// uses m_phone without a check. The cadence and caller ID requests must also be whole, since their
// fields are read at fixed places.
uint32_t Channel::Command(uint8_t code, const uint8_t* request, uint32_t requestLength,
                          uint8_t* reply, EventList& events) {
    Wake();
    // An empty request counts as 0, so CMD_SET_ECHO_CANCEL without a byte switches the canceller
    // off.
    const uint8_t value = requestLength > 0 ? request[0] : 0;
    switch (code) {
    case CMD_FXO_HANGUP:
        if (m_line->Seized()) {
            m_line->Release();
            // While the line is away nothing is said; LineReady reports the state it finds when
            // the line comes back. Releasing a line that is not seized is no error.
            if (!m_line->Unready()) {
                events.Add(LINE, m_index, LINE_HANGUP);
            }
        }
        return kCmdOk;
    case CMD_FXO_OFFHOOK:
        // A dead port draws no loop current: the exchange never sees it seize.
        if (!m_line->Seized() && (m_faults & vardex::kFaultDead) == 0) {
            m_line->Seize();
            // What was gathered while the line rang is thrown away. With m_lastTone cleared, the
            // first tone recognised after seizing counts as a change and is reported.
            m_callerIdIn->Reset();
            m_lineTones->Reset();
            m_lastTone = TONE_NULL;
            if (!m_line->Unready()) {
                events.Add(LINE, m_index, LINE_OFFHOOK);
            }
        }
        return kCmdOk;
    case CMD_FXO_FLASH:
        m_line->Flash();
        return kCmdOk;
    case CMD_SET_RING_CADENCE: {
        const RingCadence cadence = DecodeRingCadence(request);
        if (!IsUsableCadence(cadence)) {
            return kCmdBadValue;
        }
        // A ring in progress keeps its rhythm, because m_ringSchedule was built when it started.
        // The new cadence counts from the next CMD_START_RING.
        m_settings.cadence = cadence;
        return kCmdOk;
    }
    case CMD_STOP_RING:
        StopRinging();
        return kCmdOk;
    case CMD_START_RING:
        if (m_phone->Offhook()) {
            return kCmdBusy;
        }
        // Copied now, because the caller ID goes out many blocks after this request has been
        // handled.
        m_ringNumber = FieldText(request + CALLERID_NUMBER_OFFSET, 64);
        m_ringName = FieldText(request + CALLERID_NAME_OFFSET, 64);
        m_ringStamp = FieldText(request + CALLERID_TIME_OFFSET, 8);
        // A first pause too short for the caller ID is lengthened rather than rung into.
        m_callerIdAtMs = CallerIdStartMs(m_settings.cadence, kBlockMs);
        m_ringSchedule =
            RingSchedule(m_settings.cadence,
                         CallerIdQuietUntilMs(
                             m_settings.cadence, kBlockMs,
                             CallerIdSender::DurationMs(m_ringNumber, m_ringName, m_ringStamp)));
        m_ringMs = 0;
        m_ringing = true;
        m_callerIdSent = false;
        // Drops what an earlier ring may still have been sending.
        m_callerIdOut->Reset();
        // A dead port has no ringing voltage to give.
        m_phone->SetRinging((m_faults & (vardex::kFaultNoRing | vardex::kFaultDead)) == 0);
        return kCmdOk;
    case CMD_SEND_DTMF:
        // The length sets the end of the text, so the digits need no closing zero. The busy flag
        // goes up even for an empty request, and Playback lowers it once the sender is idle.
        m_dtmfOut.Queue(std::string(reinterpret_cast<const char*>(request), requestLength));
        m_dtmfOutBusy = true;
        return kCmdOk;
    case CMD_GET_TONE:
        *reply = m_settings.tone;
        return kCmdOk;
    case CMD_SET_TONE:
        if (value > TONE_CONGESTION) {
            return kCmdBadValue;
        }
        m_settings.tone = value;
        m_toneOut.Set(m_country, value);
        m_toneOn = value != TONE_NULL;
        return kCmdOk;
    case CMD_GET_MIC_GAIN:
        *reply = m_settings.micGain;
        return kCmdOk;
    case CMD_SET_MIC_GAIN:
        m_settings.micGain = value;
        return kCmdOk;
    case CMD_GET_SPK_GAIN:
        *reply = m_settings.spkGain;
        return kCmdOk;
    case CMD_SET_SPK_GAIN:
        m_settings.spkGain = value;
        return kCmdOk;
    case CMD_GET_ECHO_CANCEL:
        *reply = m_settings.echoCancel ? 1 : 0;
        return kCmdOk;
    case CMD_SET_ECHO_CANCEL:
        m_settings.echoCancel = value != 0;
        // An existing canceller is kept while switched off, so Capture has to check the setting as
        // well as the pointer.
        if (m_settings.echoCancel && !m_echo) {
            m_echo = std::make_unique<EchoCanceller>(static_cast<int>(kBlockSamples));
        }
        return kCmdOk;
    case CMD_GET_DTMF_DETECT:
        *reply = m_settings.dtmfDetect;
        return kCmdOk;
    case CMD_SET_DTMF_DETECT: {
        const uint8_t flags = value & (kDetectMic | kDetectSpk);
        // A detector is reset only when it goes from off to on, so repeating the same setting in
        // the middle of a digit does not lose the digit.
        if ((flags & kDetectMic) != 0 && (m_settings.dtmfDetect & kDetectMic) == 0) {
            m_micDetect.Reset();
        }
        if ((flags & kDetectSpk) != 0 && (m_settings.dtmfDetect & kDetectSpk) == 0) {
            m_spkDetect.Reset();
        }
        m_settings.dtmfDetect = flags;
        return kCmdOk;
    }
    default:
        return kCmdUnknown;
    }
}

// Carries a block from the far side to the console. The order follows the wire: the far side's
// sound, the impaired line, the echo of the card's own output, and then the card's own stages.
void Channel::Capture(int16_t* up, const int16_t* down, bool lost) {
    const int n = static_cast<int>(kBlockSamples);
    if (m_phone) {
        m_phone->Send(up, n);
    } else {
        m_line->Send(up, n);
    }
    if (m_toCard) {
        m_toCard->Process(up, n);
    }
    m_hybrid.AddEcho(up, n);
    // Blanked only after the far side has sent, so the telephone or line keeps time while the card
    // gets zeros.
    if (lost) {
        std::fill(up, up + n, int16_t{0});
    }
    m_sentBlockDbm0 = BlockDbm0(up, n);
    if (m_signal != nullptr) {
        std::copy(up, up + n, m_signal->sent);
    }
    if (m_line) {
        if (m_line->RingBegan() && !m_line->Seized()) {
            Emit(LINE, LINE_RINGING);
        }
        // The card reads caller ID off the line itself, before its own gain stage.
        if (m_line->RingingIn() && !m_line->Seized()) {
            m_callerIdIn->Feed(up, n);
            std::string number, name, stamp;
            // Loops because one block may complete more than one message.
            while (m_callerIdIn->TakeMessage(&number, &name, &stamp)) {
                uint8_t record[CALLERID_RECORD_SIZE] = {};
                // At most 63 bytes go into a zeroed field of 64, so an 80-character number is cut
                // and still ends in zero. The time may fill all 8 bytes of its field and then has
                // no closing zero.
                std::memcpy(record + CALLERID_NUMBER_OFFSET, number.data(),
                            std::min<size_t>(number.size(), 63));
                std::memcpy(record + CALLERID_NAME_OFFSET, name.data(),
                            std::min<size_t>(name.size(), 63));
                std::memcpy(record + CALLERID_TIME_OFFSET, stamp.data(),
                            std::min<size_t>(stamp.size(), 8));
                // AddPayload copies the record, so the local array may go out of scope before
                // delivery.
                m_sink->AddPayload(FXO_CALLERID, m_index, record, sizeof record);
            }
        }
    }
    if (m_settings.echoCancel && m_echo) {
        int16_t cleaned[kBlockSamples];
        m_echo->Process(up, down, cleaned);
        std::memcpy(up, cleaned, sizeof cleaned);
    }
    // Gain comes after the canceller, so a change of microphone gain does not look to it like a
    // change in the echo path. The digit detector, the engine and the level meter all get the
    // sound after gain.
    ApplyGain(up, n, m_settings.micGain);
    if ((m_settings.dtmfDetect & kDetectMic) != 0) {
        m_micDetect.Feed(up, n);
    }
    if (m_line && m_line->Seized() && !m_line->Unready()) {
        m_lineTones->Feed(up, n);
        const int tone = m_lineTones->Current();
        // Only changes are reported, including the change back to no tone.
        if (tone != m_lastTone) {
            m_lastTone = tone;
            Emit(TONE, static_cast<uint8_t>(tone));
        }
    }
    if (m_engine != nullptr) {
        m_engine->PushCapture(up, n);
    }
    m_captureLevel.Feed(up, n);
    // Silence after silence leaves the same bytes.
    const bool silent = IsSilent(up, n);
    if (!silent || !m_pcmInSilent) {
        LinearToUlaw(up, m_pcmIn.data(), kBlockSamples);
    }
    m_pcmInSilent = silent;
}

void Channel::Playback(int16_t* down) {
    const int n = static_cast<int>(kBlockSamples);
    if (m_engine != nullptr) {
        m_engine->PullPlayback(down, n);
    }
    // Both generators add nothing while off; the flags spare a quiet channel their memory.
    if (m_toneOn) {
        m_toneOut.Generate(down, n);
    }
    if (m_dtmfOutBusy) {
        m_dtmfOut.Generate(down, n);
        // Lowered after generating, so the block that ends the last digit is still sent in full.
        m_dtmfOutBusy = !m_dtmfOut.Idle();
    }
    if (m_ringing) {
        // Caller ID goes out in the first pause, a little after the first ring ends.
        if (!m_callerIdSent && m_ringMs >= m_callerIdAtMs) {
            // The test uses the time at the start of the block: with m_callerIdAtMs at 1000, fifty
            // blocks have passed and the message starts in the fifty-first.
            m_callerIdSent = true;
            m_callerIdOut->Start(m_ringNumber, m_ringName, m_ringStamp);
        }
        m_ringMs += kBlockMs;
        m_callerIdOut->Generate(down, n);
    }
    // The speaker gain also scales tones, dialled digits and caller ID, since all of them are
    // already in the block.
    ApplyGain(down, n, m_settings.spkGain);
    if ((m_settings.dtmfDetect & kDetectSpk) != 0) {
        m_spkDetect.Feed(down, n);
    }
}

// Gives the far end its version of the block. The caller's samples stay as the card made them,
// because changes are made in a local copy; tap gets what the far end hears.
void Channel::Deliver(const int16_t* down, bool lost, int16_t* tap) {
    const int n = static_cast<int>(kBlockSamples);
    int16_t heard[kBlockSamples];
    if (lost || m_toFarEnd) {
        std::copy(down, down + n, heard);
        if (lost) {
            std::fill(heard, heard + n, int16_t{0});
        } else {
            m_toFarEnd->Process(heard, n);
        }
        down = heard;
    }
    if (m_phone) {
        m_phone->Hear(down, n);
    } else {
        m_line->Hear(down, n);
    }
    if (tap != nullptr) {
        std::copy(down, down + n, tap);
    }
}

// Each call moves the pattern on, so it may be asked only once a block.
bool Channel::DropsThisBlock() {
    // Blocks go in bursts of three, as when a link slips, about one burst a half second.
    constexpr uint32_t kBurstOneIn = 25;
    constexpr int kBurstBlocks = 3;
    if (m_dropLeft > 0) {
        --m_dropLeft;
        return true;
    }
    // SetFaults seeds this with the channel's index plus 1, so a port repeats its pattern and
    // ports differ. From 1 the state becomes 1103527590; shifted right by 16 that is 16838, which
    // leaves 13 on division by 25, so the block is kept. The upper bits are used because the low
    // bits of such a generator repeat quickly.
    m_dropState = m_dropState * 1103515245u + 12345u;
    if ((m_dropState >> 16) % kBurstOneIn == 0) {
        // The present block is the first of the three, so two remain.
        m_dropLeft = kBurstBlocks - 1;
        return true;
    }
    return false;
}

bool Channel::SetImpairments(const vardex::LineImpairments& line) {
    if (m_position.IsEmpty() || !IsUsableLine(line, m_phone != nullptr)) {
        return false;
    }
    m_impairments = line;
    const bool ideal = IsIdealLine(line);
    // Each direction has noise of its own.
    m_toCard = ideal ? nullptr : std::make_unique<LinePath>(line, 2 * m_index + 1);
    // The second argument differs for every path: channel 0 has 1 and 2, channel 1 has 3 and 4. An
    // ideal line has no path objects, and CanRest insists on that.
    m_toFarEnd = ideal ? nullptr : std::make_unique<LinePath>(line, 2 * m_index + 2);
    if (m_phone) {
        // Set for an ideal line too, so that an earlier twist does not stay behind.
        m_phone->SetKeypadTwist(static_cast<int>(line.twistDb));
    }
    return true;
}

bool Channel::SetFaults(uint32_t faults) {
    if (m_position.IsEmpty()) {
        return false;
    }
    uint32_t allowed = 0;
    for (const vardex::PortFaultName& f : vardex::kPortFaultNames) {
        allowed |= (m_phone ? f.fxs : f.fxo) ? f.fault : 0;
    }
    // One fault that does not suit this kind of port refuses the whole request and leaves the
    // present faults as they were.
    if ((faults & ~allowed) != 0) {
        return false;
    }
    m_faults = faults;
    m_dropState = static_cast<uint32_t>(m_index) + 1;
    m_dropLeft = 0;
    if (m_phone) {
        m_phone->SetDecodesCallerId((faults & vardex::kFaultNoCallerId) == 0);
        // Silences a ring that is already going. Clearing the fault does not bring it back; the
        // next CMD_START_RING does.
        if ((faults & (vardex::kFaultNoRing | vardex::kFaultDead)) != 0) {
            m_phone->SetRinging(false);
        }
    } else {
        m_line->SetGivesDialTone((faults & vardex::kFaultNoDialTone) == 0);
        m_line->SetWrongCadence((faults & vardex::kFaultWrongCadence) != 0);
    }
    return true;
}

// Asks whether another block would be silence that leaves the buffer and levels just as they are.
// RunBlock asks at the end of a full block, because the answer rests on what that block left.
bool Channel::CanRest() const {
    // Nothing that sounds in the next block, on either side.
    if (m_toneOn || m_dtmfOutBusy || m_ringing || m_toCard || m_toFarEnd ||
        (m_settings.echoCancel && m_echo) || !m_hybrid.Quiet() ||
        (m_faults & (vardex::kFaultDead | vardex::kFaultDropBlocks)) != 0) {
        return false;
    }
    if (m_audio != nullptr && !m_audio->Idle()) {
        return false;
    }
    if (m_phone && (m_phone->Offhook() || m_phone->Ringing())) {
        return false;
    }
    if (m_line && (m_line->Seized() || m_line->RingingIn())) {
        return false;
    }
    // What this block left is what a block of silence leaves.
    if (!m_pcmInSilent || m_sentBlockDbm0 != LevelMeter::kSilenceDbm0 ||
        m_receivedBlockDbm0 != LevelMeter::kSilenceDbm0) {
        return false;
    }
    // A detector still weighing what came before keeps listening.
    return ((m_settings.dtmfDetect & kDetectMic) == 0 || m_micDetect.Resting()) &&
           ((m_settings.dtmfDetect & kDetectSpk) == 0 || m_spkDetect.Resting());
}

void Channel::Wake() {
    if (!m_resting) {
        return;
    }
    // Flag and count are cleared before the silence is fed, so no block is counted twice. After
    // 500 blocks at rest, 10 s of silence are made up here.
    m_resting = false;
    const uint64_t blocks = m_restBlocks;
    m_restBlocks = 0;
    const int n = static_cast<int>(kBlockSamples);
    // Only a detector that is switched on would have been listening. Command wakes the channel
    // before it changes these flags, so the silence goes to the detectors that were on during the
    // rest.
    if ((m_settings.dtmfDetect & kDetectMic) != 0) {
        m_micDetect.FeedSilence(static_cast<int64_t>(blocks), n);
    }
    if ((m_settings.dtmfDetect & kDetectSpk) != 0) {
        m_spkDetect.FeedSilence(static_cast<int64_t>(blocks), n);
    }
    m_captureLevel.FeedSilence(blocks, n);
    if (m_phone) {
        m_phone->HearSilence(blocks);
    } else if (m_line) {
        m_line->HearSilence(blocks, n);
    }
}

// Returns true only for a block spent at rest, which tells RunBlockLocked that the levels it
// stored last still hold. An empty position returns false and raises no events.
bool Channel::RunBlock(EventList& events, int16_t* heard, bool mayRest,
                       vardex::SignalBlock* signal) {
    if (m_position.IsEmpty()) {
        return false;
    }
    if (m_resting) {
        // A listener needs real samples, and audio may start without a command, so both are
        // checked again for each block at rest.
        if (mayRest && heard == nullptr && m_restBlocks < kMaxRestBlocks &&
            (m_audio == nullptr || m_audio->Idle())) {
            ++m_restBlocks;
            // The console gets the same two events as from a full block, and m_pcmIn still holds
            // silence.
            events.AddPointer(PCM_IN, m_index, m_pcmIn.data());
            events.Add(PCM_OUT, m_index);
            if (signal != nullptr) {
                NoteSignal(*signal);
            }
            return true;
        }
        Wake();
    }
    int16_t up[kBlockSamples] = {};
    int16_t down[kBlockSamples] = {};
    // A dead port skips DropsThisBlock, so its pattern stands still. The answer is kept because
    // Capture, Deliver and the PCM events must agree on it.
    const bool lost = (m_faults & vardex::kFaultDead) != 0 ||
                      ((m_faults & vardex::kFaultDropBlocks) != 0 && DropsThisBlock());
    // The output is made first so that its echo can come back within the same block; its
    // events still follow the capture's, and the far end hears it after it has sent.
    m_sink = &m_playbackEvents;
    m_signal = signal;
    const size_t heardBefore = HeardDigitCount();
    Playback(down);
    m_hybrid.Sent(down, static_cast<int>(kBlockSamples));
    m_sink = &events;
    Capture(up, down, lost);
    m_sink = nullptr;
    m_receivedBlockDbm0 = BlockDbm0(down, static_cast<int>(kBlockSamples));
    events.Append(m_playbackEvents);
    Deliver(down, lost, heard);
    if (signal != nullptr) {
        std::copy(down, down + kBlockSamples, signal->received);
        const std::string& digits = m_phone ? m_phone->HeardDigits() : m_line->HeardDigits();
        // The digits can only have grown during this block. If several arrived, the last one is
        // noted.
        if (digits.size() > heardBefore) {
            signal->heardDigit = digits.back();
        }
        NoteSignal(*signal);
        m_signal = nullptr;
    }
    // A lost block gives the console no PCM events, but the other events it raised still go out.
    if (!lost) {
        events.AddPointer(PCM_IN, m_index, m_pcmIn.data());
        events.Add(PCM_OUT, m_index);
    }
    // Decided last, once the levels and the silence flag are those of this block. The answer is
    // still false, so that the caller stores these levels before the rest begins.
    m_resting = mayRest && CanRest();
    return false;
}

// Returns true even when the handset does not move, but then raises no event and leaves the
// ringing alone.
bool Channel::PhoneOffhook(EventList& events) {
    if (m_phone->LiftHandset()) {
        StopRinging(); // answered
        events.Add(FXS_OFFHOOK, m_index);
    }
    return true;
}

bool Channel::PhoneHangup(EventList& events) {
    if (m_phone->ReplaceHandset()) {
        events.Add(FXS_HANGUP, m_index);
    }
    return true;
}

bool Channel::PhoneFlash(EventList& events) {
    if (!m_phone->Offhook()) {
        return false;
    }
    events.Add(FXS_HOOKFLASH, m_index);
    return true;
}

bool Channel::LineRing(const std::string& number, const std::string& name,
                       const std::string& stamp) {
    if (!m_line->RingIn(number, name, stamp)) {
        return false;
    }
    // Only an accepted call clears the receiver, so a refused one does not disturb a message being
    // read.
    m_callerIdIn->Reset();
    return true;
}

bool Channel::LineStop(EventList& events) {
    bool wasRinging = false;
    if (!m_line->FarEndStops(&wasRinging)) {
        return false;
    }
    // The console is told only when a ring has ended. If the far end stops at another time, no
    // event is raised here.
    if (wasRinging) {
        events.Add(LINE, m_index, LINE_HANGUP);
    }
    return true;
}

bool Channel::LineUnready(EventList& events) {
    if (!m_line->Unready()) {
        m_line->TakeAway();
        events.Add(LINE, m_index, LINE_UNREADY);
    }
    return true;
}

bool Channel::LineReady(EventList& events) {
    if (m_line->Unready()) {
        m_line->GiveBack();
        // The port may have seized or released the line while it was away, without an event, so
        // the state found now is reported.
        events.Add(LINE, m_index, m_line->Seized() ? LINE_OFFHOOK : LINE_HANGUP);
    }
    return true;
}

} // namespace sim
