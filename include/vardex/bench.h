// The simulated card's bench: what only the simulator has (virtual telephones and exchange
// lines, card configuration, raw event injection, virtual time, inspection), by role.
//
// A real card's library lacks it, so the console finds it at run time:
//   auto get = reinterpret_cast<VardexBenchEntry>(dlsym(RTLD_DEFAULT, VARDEX_BENCH_SYMBOL));
// runs without a bench when the symbol is missing, and without it too, saying so, when the
// bench's version is not kBenchVersion. Channels are 0-based here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vardex {

enum class PhoneState { Idle, Ringing, Offhook };
enum class LineState { Idle, Ringing, Seized, Unready };
// What stands at a position of the card: a telephone (FXS), an exchange line (FXO), or nothing.
enum class PortKind { None, Fxs, Fxo };

// What the line between a port and its far end does to the signal, in both directions unless
// said otherwise. The defaults are the ideal line: no loss, no noise, no shift, no twist.
enum class NoiseKind { None, White, Hum50, Hum60 }; // hum: the mains frequency and harmonics
struct LineImpairments {
    double lossDb = 0.0; // 0 to 60
    NoiseKind noise = NoiseKind::None;
    double noiseDbm0 = -100; // the noise's level, -90 to 0 (ignored with no noise)
    double offsetHz = 0.0;   // every frequency shifted by this, -100 to 100 (a carrier system)
    double twistDb = 0.0;    // a telephone's keypad: high group above low, whole dB, -20 to 20
    bool operator==(const LineImpairments&) const = default;
};
struct NoiseKindName {
    const char* name;
    NoiseKind kind;
};
inline constexpr NoiseKindName kNoiseKindNames[] = {
    {"white", NoiseKind::White}, {"hum50", NoiseKind::Hum50}, {"hum60", NoiseKind::Hum60}};

// Faults a port can be given to prove that a test catches a broken port (bit flags).
enum PortFault : uint32_t {
    kFaultNoRing = 1u << 0,       // the telephone never hears ring
    kFaultNoCallerId = 1u << 1,   // the telephone decodes no caller ID
    kFaultNoDialTone = 1u << 2,   // the exchange line gives no dial tone
    kFaultWrongCadence = 1u << 3, // the exchange line's tones come with a cadence no country has
    kFaultDead = 1u << 4,         // no events, silent audio in both directions
    kFaultDropBlocks = 1u << 5,   // now and then a block is lost: silent, and no PCM events
};
// The faults by name, as scripts and bench files give them, and the ports that can have them.
struct PortFaultName {
    const char* name;
    uint32_t fault;
    bool fxs, fxo;
};
inline constexpr PortFaultName kPortFaultNames[] = {
    {"no-ring", kFaultNoRing, true, false},
    {"no-callerid", kFaultNoCallerId, true, false},
    {"no-dial-tone", kFaultNoDialTone, false, true},
    {"wrong-cadence", kFaultWrongCadence, false, true},
    {"dead", kFaultDead, true, true},
    {"drop-blocks", kFaultDropBlocks, true, true},
};

// The steps a tone's cadence may have.
inline constexpr int kToneCadenceSteps = 12;

// A call-progress tone as the simulated card's table holds it: one or two frequencies, or one
// amplitude-modulated, each at its level, with an on/off cadence ({0} is continuous).
struct ToneSpec {
    int freq1 = 0;                         // Hz, 1 to 3999; the carrier of a modulated tone
    int freq2 = 0;                         // Hz, 0 (none) to 3999
    int cadenceMs[kToneCadenceSteps] = {}; // on, off, ...; 0 to 30000 each, the first 0 ends
    int level1Dbm0 = -13;                  // of freq1, -60 to 0
    int level2Dbm0 = -13;                  // of freq2
    int modulationHz = 0;                  // freq1 modulated at 1 to 100 Hz (freq2 then 0); 0 none
    int modulationDepth = 0;               // percent, 1 to 100 with a modulation
    int stepDb[kToneCadenceSteps] = {};    // each burst's level against the tone's, -60 to 0
};

// What the bench window shows of a port, copied under one look at the card.
struct PortView {
    PortKind kind = PortKind::None;
    PhoneState phone = PhoneState::Idle; // FXS
    LineState line = LineState::Idle;    // FXO
    // The telephone's bell sounds, or the exchange's ring current is on, in the present block:
    // it follows the cadence, ring and pause.
    bool ringOn = false;
    std::string callerNumber; // FXS: the caller ID the telephone decoded last
    std::string callerName;
    std::string heardDigits; // FXS: since its last off-hook; FXO: since the line was seized
    // FXS: the tone the telephone recognises; FXO: the tone the card recognises on the line.
    // "dial", "busy", "ringback", "congestion" or "".
    std::string tone;
};

// The levels of a port's last block, in dBm0 (-100: silence): what the port sends to the card
// (the telephone's or line's signal with its echo) and what it receives from the card.
struct PortLevels {
    float sentDbm0 = -100.0F;
    float receivedDbm0 = -100.0F;
};

// The signal pane's reading of one port: its recent blocks in both directions, as the card
// ran them. Only the watched port is kept (one at a time: 10 s of full samples for 240 ports
// would be 77 MB), from the block after it was chosen.
inline constexpr int kSignalBlockSamples = 160; // 20 ms at 8000 samples/s
inline constexpr int kSignalBlocksKept = 500;   // 10 s
struct SignalBlock {
    uint64_t number = 0;                        // the card's count of blocks: one more each block
    int16_t sent[kSignalBlockSamples] = {};     // what the port sends the card, as its meter reads
    int16_t received[kSignalBlockSamples] = {}; // what the card sends the port
    // The tone recognised in the block (1 dial, 2 busy, 3 ring-back, 4 congestion, 0 none):
    // a telephone's in what it receives, the card's in what a line sends.
    uint8_t tone = 0;
    bool ringOn = false; // the telephone's bell or the line's ring current (PortView::ringOn)
    char sentDigit = 0;  // a DTMF digit the card recognised in what the port sent, 0 none
    char heardDigit = 0; // a DTMF digit the telephone or line recognised in what it received
};
struct SignalReading {
    int channel = -1; // the watched port; -1 none
    PortKind kind = PortKind::None;
    std::string country;             // the open card's country, as GetCountryTone names it
    int ringCadenceMs[6] = {};       // FXS: the ring/pause groups the card rings with
    std::vector<SignalBlock> blocks; // oldest first
};

struct SentCommand {
    uint8_t code = 0;
    uint16_t channel = 0;
    std::vector<uint8_t> request;
    uint32_t status = 0;
};

// The bench by role: each interface below is one part of the bench, and a caller takes only the
// roles it uses. Channels are 0-based; a method that names a channel of the wrong kind returns
// false (or an empty reading) and changes nothing.

// Card configuration, taken at the next open, and time.
class ICardSetup {
public:
    // Positions as "S2 S2 O3 X0": type letter and InitCode (decimal) each. Returns false and
    // fills *error, naming the first bad position, on a malformed list.
    virtual bool SetChannels(const std::string& positions, std::string* error) = 0;
    virtual void SetVersion(const std::vector<uint8_t>& bytes) = 0;
    virtual void SetOpenStatus(uint32_t status) = 0;  // the next open returns this (0: real open)
    virtual void SetCloseStatus(uint32_t status) = 0; // the next close returns this (0: real close)
    virtual bool IsOpen() const = 0;
    virtual int ChannelCount() const = 0; // positions configured
    // The port at a position; None for an empty position and for a channel beyond the card.
    virtual PortKind GetPortKind(int channel) const = 0;

    // A country's tone (toneCode 1 dial, 2 busy, 3 ring-back, 4 congestion), the country named
    // as the console lists it ("USA"). Set only while the card is closed, taken at the next open
    // by the card's generators and recognisers and by the far ends; false, with no change, for
    // an unknown country or tone, a tone out of range, or an open card. Reset restores the table.
    virtual bool GetCountryTone(const std::string& country, int toneCode, ToneSpec* tone) const = 0;
    virtual bool SetCountryTone(const std::string& country, int toneCode, const ToneSpec& tone) = 0;

    // Virtual time must be chosen while the card is closed. In virtual time nothing happens
    // between calls to Advance, which runs every 20 ms block of the span and returns after the
    // card's thread has delivered those blocks' events.
    virtual void SetVirtualTime(bool on) = 0;
    virtual bool IsVirtualTime() const = 0;
    virtual void Advance(uint32_t milliseconds) = 0;
    // The local wall clock that stamps caller-ID records, as seconds since the epoch read as
    // local time. Real time by default; set it in virtual time for repeatable stamps.
    virtual void SetWallClock(int64_t localSeconds) = 0;

    // Raw events, delivered on the card's thread in order with the rest.
    virtual bool InjectEvent(uint32_t eventWord, uintptr_t value) = 0;
    virtual bool InjectEventPayload(uint32_t eventWord, const std::vector<uint8_t>& payload) = 0;

    // Closes the card and returns the bench to its start: configuration, statuses, time,
    // telephones, lines, port settings, the commands kept and the port listened to. Audio
    // objects keep their loaded sounds.
    virtual void Reset() = 0;

protected:
    virtual ~ICardSetup() = default;
};

// The telephones on FXS channels.
class ITelephones {
public:
    virtual bool PhoneOffhook(int channel) = 0;
    virtual bool PhoneHangup(int channel) = 0;
    virtual bool PhoneFlash(int channel) = 0;
    virtual bool PhoneDial(int channel, const std::string& digits) = 0;
    virtual bool PhoneSay(int channel, const std::string& wavPath) = 0; // its voice
    virtual PhoneState GetPhoneState(int channel) const = 0;
    virtual std::string PhoneCallerNumber(int channel) const = 0; // last caller ID decoded
    virtual std::string PhoneCallerName(int channel) const = 0;
    virtual std::string PhoneCallerTime(int channel) const = 0;  // its "MMDDhhmm" stamp
    virtual std::string PhoneHeardDigits(int channel) const = 0; // since its last off-hook
    virtual std::string PhoneHeardTone(int channel) const = 0;   // "dial", "busy", ... or ""
    virtual std::vector<uint8_t> PhoneLastBlocks(int channel) const = 0; // µ-law, newest last
    // The level of what it heard over the last second of card time, in dBm0 (-100: silence).
    virtual double PhoneHeardLevel(int channel) const = 0;

protected:
    virtual ~ITelephones() = default;
};

// The exchange lines on FXO channels.
class ILines {
public:
    virtual bool LineRing(int channel, const std::string& number, const std::string& name) = 0;
    virtual bool LineStop(int channel) = 0;
    virtual bool LineUnready(int channel) = 0;
    virtual bool LineReady(int channel) = 0;
    virtual LineState GetLineState(int channel) const = 0;
    virtual std::string LineHeardDigits(int channel) const = 0; // since it was last seized
    virtual double LineHeardLevel(int channel) const = 0;       // as PhoneHeardLevel

protected:
    virtual ~ILines() = default;
};

// What stands between a port and its far end, and what is broken in the port. Every setting is
// kept across opens; Reset returns every port to the ideal line with no echo and no fault.
class IPortSettings {
public:
    // The echo of the port's hybrid: what the card sends on the channel comes back in the
    // channel's capture delayMs later and lossDb weaker. A loss of 100 dB or more is no echo,
    // the default. False for a channel of the other kind, a negative loss or a delay above
    // 500 ms.
    virtual bool PhoneEcho(int channel, double lossDb, uint32_t delayMs) = 0;
    virtual bool LineEcho(int channel, double lossDb, uint32_t delayMs) = 0;
    // The line of a telephone or an exchange line (LineImpairments). False, with no change, for
    // an empty position, a value out of its range, or a twist on an exchange line.
    virtual bool SetImpairments(int channel, const LineImpairments& line) = 0;
    virtual LineImpairments GetImpairments(int channel) const = 0;
    // The port's faults (PortFault flags; 0 for none). False, with no change, for an empty
    // position or a fault its kind of port cannot have.
    virtual bool SetFaults(int channel, uint32_t faults) = 0;
    virtual uint32_t GetFaults(int channel) const = 0;

protected:
    virtual ~IPortSettings() = default;
};

// What the card did and what its ports show, for checks and the bench window.
class IInspection {
public:
    virtual std::vector<SentCommand> Commands(int channel) const = 0;   // oldest first
    virtual std::vector<std::string> AudioCalls(int channel) const = 0; // e.g. "Play", oldest first
    // The level of what the card captured on the channel (its PCM_IN) over the last second of
    // card time, in dBm0; -100 for silence and for an empty or unknown channel.
    virtual double CaptureLevel(int channel) const = 0;
    // The DTMF digits heard in a sound file (what a recording holds): a name ending in ".wav"
    // (any case) is read as a WAV, any other as headerless µ-law. False, with *error, when it
    // cannot be read.
    virtual bool FileDigits(const std::string& path, std::string* digits,
                            std::string* error) const = 0;
    // The bench window's view of positions first .. first + count - 1 (those beyond the card
    // read as PortKind::None).
    virtual std::vector<PortView> GetPortViews(int first, int count) const = 0;
    // The card's thread publishes every block; this reads without taking the card's lock, so a
    // window may call it at any rate from any thread. Silence while the card is closed.
    virtual PortLevels GetPortLevels(int channel) const = 0;

    // The signal pane: WatchSignal chooses the port whose blocks the card keeps (-1 none;
    // false, with no change, for a channel that is no telephone or line) and forgets those
    // of the port before. ReadSignal copies out, under the card's lock, the kept blocks
    // numbered above after (up to the last 10 s), so a reader that passes the last number it
    // has reads only what is new; the painting that follows holds no lock.
    virtual bool WatchSignal(int channel) = 0;
    virtual int WatchedSignal() const = 0;
    virtual void ReadSignal(uint64_t after, SignalReading* out) const = 0;

protected:
    virtual ~IInspection() = default;
};

// Listening in: what one port hears (a telephone's or an exchange line's received audio,
// 8000 samples/s, linear 16-bit), handed over from the card's thread as it runs each 20 ms
// block (in virtual time, as Advance runs them).
class IListenIn {
public:
    // Selects one port, -1 none; false, with the selection unchanged, for a channel that is no
    // telephone or line. Any thread may select. Blocks are kept only while a port is selected,
    // in a ring of 320 ms; when the reader falls that far behind, the newest blocks are dropped.
    virtual bool ListenTo(int channel) = 0;
    virtual int Listened() const = 0; // the selected channel, or -1
    // Up to max samples of what the selected port heard since it was selected, oldest first;
    // never any of a port selected earlier. One reader thread at a time; it takes no lock
    // and never waits for the card.
    virtual size_t ReadListened(int16_t* out, size_t max) = 0;

protected:
    virtual ~IListenIn() = default;
};

// The layout of everything in this header: one more at any change to a role, a method or a
// type above. std::string and std::vector cross the boundary as they are: the simulated card
// is built with the console by the same toolchain and standard library, and a bench of another
// layout is refused by this number before any of it is touched.
inline constexpr uint32_t kBenchVersion = 2;

// What the entry returns: the version first, so that a console can read any bench's, then
// every role (none is null). The roles live as long as the process.
struct Bench {
    uint32_t version = kBenchVersion;
    ICardSetup* card = nullptr;
    ITelephones* phones = nullptr;
    ILines* lines = nullptr;
    IPortSettings* ports = nullptr;
    IInspection* inspection = nullptr;
    IListenIn* listenIn = nullptr;
};

} // namespace vardex

using VardexBenchEntry = const vardex::Bench* (*)();
#define VARDEX_BENCH_SYMBOL "VardexGetBench"
// The simulator defines: extern "C" const vardex::Bench* VardexGetBench();
