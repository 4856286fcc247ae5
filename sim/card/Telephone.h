// The virtual telephone on an FXS position: its hook, its ringer, what it sends (dialling,
// its voice) and what it hears (DTMF, tones, caller ID, the last blocks).
#pragma once

#include "dsp/CallerId.h"
#include "dsp/Dtmf.h"
#include "dsp/LevelMeter.h"
#include "dsp/Tones.h"

#include <vardex/bench.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sim {

// Blocks of what the telephone received, kept for inspection.
inline constexpr size_t kHeardBlocksKept = 50;
inline constexpr size_t kBlockSamples = 160;

class Telephone {
public:
    Telephone();

    // At each open the tones it recognises become those of the open country.
    void SetCountry(int countryIndex);

    bool Offhook() const { return m_offhook; }
    bool Ringing() const { return m_ringing; }
    vardex::PhoneState State() const;
    // Hook changes; false when the hook is already there.
    bool LiftHandset();
    bool ReplaceHandset();
    void SetRinging(bool on);

    // Off-hook only: false when the telephone is on-hook.
    bool Dial(const std::string& digits);
    void SetVoice(std::vector<int16_t> samples);
    // Its keypad's high group this many dB above the low group (0: none).
    void SetKeypadTwist(int twistDb) { m_dialler.SetLevel(DtmfSender::kDefaultLevelDbm0, twistDb); }
    // Its DTMF detector takes partner's frames of the samples both heard (DtmfDetector).
    void ShareDigitFramesWith(DtmfDetector& partner) { m_digits.ShareFramesWith(partner); }
    // A broken telephone: it hears no caller ID.
    void SetDecodesCallerId(bool on) { m_decodesCallerId = on; }

    // One block of what it sends to the card (adds into out).
    void Send(int16_t* out, int n);
    // One block (kBlockSamples) of what the card sends to it.
    void Hear(const int16_t* in, int n);
    // What `blocks` calls of Hear with a block of digital silence would do; on-hook and not
    // ringing, at the cost of a ring's worth.
    void HearSilence(uint64_t blocks);

    const std::string& CallerNumber() const { return m_callerNumber; }
    const std::string& CallerName() const { return m_callerName; }
    const std::string& CallerTime() const { return m_callerTime; }
    const std::string& HeardDigits() const { return m_heardDigits; }
    std::string HeardTone() const;
    int HeardToneCode() const; // as HeardTone, by code (0 none)
    std::vector<uint8_t> LastBlocks() const;
    // The level of what it heard over the last second, in dBm0 (-100 for silence).
    double HeardLevel() const { return m_level.LevelDbm0(); }
    void ResetHeardLevel() { m_level.Reset(); }
    // Hints that it is about to send and hear a block: what every block uses of it, then
    // (once that has arrived) the place in its ring that the block goes to.
    void PrefetchOwnMemory() const;
    void PrefetchMemory() const;

private:
    bool m_offhook = false;
    bool m_ringing = false;
    bool m_decodesCallerId = true;
    // What every block uses, on or off the hook, together at the front.
    std::vector<uint8_t> m_heard;                       // a ring of kHeardBlocksKept blocks
    std::array<bool, kHeardBlocksKept> m_heardSilent{}; // the block there is digital silence
    size_t m_heardNext = 0;
    size_t m_heardCount = 0;
    LevelMeter m_level;
    DtmfSender m_dialler;
    std::vector<int16_t> m_voice;
    size_t m_voicePos = 0;
    DtmfDetector m_digits;
    std::unique_ptr<ToneRecognizer> m_tones;
    CallerIdReceiver m_callerId;
    std::string m_callerNumber;
    std::string m_callerName;
    std::string m_callerTime;
    std::string m_heardDigits;
};

} // namespace sim
