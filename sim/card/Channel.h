// One position of the card: its settings, the card's signal path in both directions, and
// the telephone (FXS) or exchange line (FXO) on the far side. Everything here runs under
// the card's lock; events go into the list the caller passes and are delivered later.
#pragma once

#include "card/CardEvent.h"
#include "card/ChannelSettings.h"
#include "card/ExchangeLine.h"
#include "card/Positions.h"
#include "card/RingSchedule.h"
#include "card/Telephone.h"
#include "dsp/CallerId.h"
#include "dsp/Dtmf.h"
#include "dsp/EchoCanceller.h"
#include "dsp/HybridEcho.h"
#include "dsp/LevelMeter.h"
#include "dsp/LinePath.h"
#include "dsp/Tones.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace sim {

class AudioChannel;
class AudioEngine;

// On a cache line of its own: a block at rest reads only the first (PrefetchOwnMemory).
class alignas(64) Channel {
public:
    // engine: the channel's audio object's card side (FXS and FXO only), owned by the card.
    Channel(int index, Position position, AudioEngine* engine);

    int Index() const { return m_index; }
    const Position& GetPosition() const { return m_position; }
    Telephone* Phone() { return m_phone.get(); }
    const Telephone* Phone() const { return m_phone.get(); }
    ExchangeLine* Line() { return m_line.get(); }
    const ExchangeLine* Line() const { return m_line.get(); }
    AudioEngine* Engine() const { return m_engine; }
    const ChannelSettings& Settings() const { return m_settings; }
    int Country() const { return m_country; }

    // Settings back to their defaults, signal state cleared, the country's tones.
    void Open(int countryIndex);
    // The card lets go: ringing stops and a seized line is released.
    void Close();
    void ReportPresentState(EventList& events) const;

    // A command already checked against its rule (CommandRules.h).
    uint32_t Command(uint8_t code, const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                     EventList& events);

    // Hints that a coming block will use this channel, in three steps some channels apart, each
    // reading only what the one before fetched: its own memory, the parts it points to, and
    // what those point to.
    void PrefetchOwnMemory() const;
    void PrefetchPartsMemory() const;
    void PrefetchDeepMemory() const;

    // One 20 ms block: capture, playback, detection; ends with PCM_IN and PCM_OUT. heard, when
    // given, receives the kBlockSamples that the telephone or line heard (nothing for an empty
    // position). With mayRest, a channel at rest (Resting) runs its block as a count; true
    // when it did, and its block levels are the silence they were.
    // signal, when given, receives the block's both directions and what was recognised in
    // them (the signal pane's ring); a block at rest leaves its samples the silence they are.
    bool RunBlock(EventList& events, int16_t* heard = nullptr, bool mayRest = true,
                  vardex::SignalBlock* signal = nullptr);
    // At rest: nothing plays, rings, dials or sounds on either side, and the last block was
    // digital silence all through, so each block until something changes is that silence
    // again. Such blocks are only counted; Wake applies them to the parts that keep a record
    // of silence (level meters, detectors, the telephone's kept blocks) as those blocks would
    // have. Whatever changes or reads the channel's state from outside its blocks wakes it
    // first; its audio object, which changes on its own, is checked every block.
    bool Resting() const { return m_resting; }
    void Wake();

    // The bench's actions on the far side.
    bool PhoneOffhook(EventList& events);
    bool PhoneHangup(EventList& events);
    bool PhoneFlash(EventList& events);
    bool LineRing(const std::string& number, const std::string& name, const std::string& stamp);
    bool LineStop(EventList& events);
    bool LineUnready(EventList& events);
    bool LineReady(EventList& events);
    // The echo the port returns of what the card sends (HybridEcho::Set); kept across opens.
    bool SetEcho(double lossDb, uint32_t delayMs) { return m_hybrid.Set(lossDb, delayMs); }
    // The line to the far end and the port's faults (vardex::IPortSettings); kept across opens.
    bool SetImpairments(const vardex::LineImpairments& line);
    const vardex::LineImpairments& Impairments() const { return m_impairments; }
    bool SetFaults(uint32_t faults);
    uint32_t Faults() const { return m_faults; }
    // The level of what the card captured over the last second, in dBm0.
    double CaptureLevel() const { return m_captureLevel.LevelDbm0(); }
    // The last block's levels, in dBm0: what the port sent to the card (its far end with its
    // echo, before the card's echo canceller and gain) and what the card sent to it.
    double SentBlockDbm0() const { return m_sentBlockDbm0; }
    double ReceivedBlockDbm0() const { return m_receivedBlockDbm0; }
    vardex::PortView View() const;

private:
    void StopRinging();
    size_t HeardDigitCount() const;
    // The block's recognised tone and ring, as View reads them.
    void NoteSignal(vardex::SignalBlock& signal) const;
    // What the far end sends, plus the port's echo of down (this block's output).
    // A lost block (a dead port's, a dropped one) is silence.
    void Capture(int16_t* up, const int16_t* down, bool lost);
    // What the card sends this block; its events go to m_sink.
    void Playback(int16_t* down);
    // What the far end hears of down (silence when lost, through the line's impairments); a
    // copy goes to tap when given.
    void Deliver(const int16_t* down, bool lost, int16_t* tap);
    // For a port that drops blocks: whether this one goes (about one in nine).
    bool DropsThisBlock();
    void Emit(uint8_t type, uintptr_t value);
    // After a block that was digital silence all through: whether the next ones are too.
    bool CanRest() const;

    // What a block of a quiet channel uses comes first, up to m_captureLevel's counters, so
    // that it spans few cache lines (PrefetchPartsMemory fetches just those).
    int m_index;
    // A block at rest reads these and its audio object's flags, nothing else.
    bool m_resting = false;
    uint32_t m_restBlocks = 0; // blocks counted at rest, not yet applied (Wake)
    Position m_position;
    AudioEngine* m_engine;
    const AudioChannel* m_audio; // m_engine's, null without one
    std::unique_ptr<Telephone> m_phone;
    std::unique_ptr<ExchangeLine> m_line;
    int m_country = 0;
    ChannelSettings m_settings;
    EventList* m_sink = nullptr;             // the list of the block being run
    vardex::SignalBlock* m_signal = nullptr; // the watched block being run, else null
    bool m_dtmfOutBusy = false;              // digits queued and not yet all sent
    bool m_toneOn = false;                   // m_toneOut has a tone
    bool m_pcmInSilent = false;              // m_pcmIn holds a block of digital silence
    bool m_ringing = false;                  // FXS ringing
    bool m_callerIdSent = false;
    uint64_t m_callerIdAtMs = 0; // from the first ring's start
    uint32_t m_faults = 0;
    uint32_t m_dropState = 0;
    int m_dropLeft = 0; // blocks still to go of a burst
    int m_lastTone = 0;
    double m_sentBlockDbm0 = LevelMeter::kSilenceDbm0;
    double m_receivedBlockDbm0 = LevelMeter::kSilenceDbm0;
    std::unique_ptr<LinePath> m_toCard; // null on an ideal line: no work per block
    std::unique_ptr<LinePath> m_toFarEnd;
    std::unique_ptr<EchoCanceller> m_echo;
    std::unique_ptr<ToneRecognizer> m_lineTones; // FXO line monitoring
    std::unique_ptr<CallerIdReceiver> m_callerIdIn;
    DtmfDetector m_micDetect;
    HybridEcho m_hybrid;
    EventList m_playbackEvents; // reused every block
    LevelMeter m_captureLevel;

    DtmfDetector m_spkDetect;
    DtmfSender m_dtmfOut;
    ToneGenerator m_toneOut;

    std::array<uint8_t, kBlockSamples> m_pcmIn{};
    vardex::LineImpairments m_impairments;
    uint64_t m_ringMs = 0;
    RingSchedule m_ringSchedule{RingCadence{}};
    std::string m_ringNumber, m_ringName, m_ringStamp;
    std::unique_ptr<CallerIdSender> m_callerIdOut;
};

} // namespace sim
