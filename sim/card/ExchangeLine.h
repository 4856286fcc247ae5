// The virtual exchange line on an FXO position: it gives dial tone when the card seizes it,
// recognises the digits the card dials, rings in with caller ID, and can be taken away.
#pragma once

#include "card/RingSchedule.h"
#include "dsp/CallerId.h"
#include "dsp/Dtmf.h"
#include "dsp/LevelMeter.h"
#include "dsp/Tones.h"

#include <vardex/bench.h>

#include <cstdint>
#include <string>

namespace sim {

// How the exchange rings in: 2 s of ring, 4 s of pause.
RingCadence LineRingCadence();

class ExchangeLine {
public:
    ExchangeLine();

    void SetCountry(int countryIndex) { m_country = countryIndex; }
    // A broken exchange: no dial tone when seized, or tones whose cadence no country has.
    void SetGivesDialTone(bool on) { m_givesDialTone = on; }
    void SetWrongCadence(bool on) { m_wrongCadence = on; }

    // Its DTMF detector takes partner's frames of the samples both heard (DtmfDetector).
    void ShareDigitFramesWith(DtmfDetector& partner) { m_digits.ShareFramesWith(partner); }

    vardex::LineState State() const;
    bool Unready() const { return m_unready; }
    bool Seized() const { return m_seized; }
    bool RingingIn() const { return m_ringingIn; }
    // The ring current is on in the block Send produced last (the cadence's ring, not its pause).
    bool RingOn() const;

    // The bench's side. Ring: false while unready, seized or already ringing.
    bool RingIn(const std::string& number, const std::string& name, const std::string& stamp);
    // Ends a ring-in (true) or, with the call answered, the far end hangs up and the
    // exchange gives busy tone (true); false when there is neither.
    bool FarEndStops(bool* wasRinging);
    void TakeAway();
    void GiveBack();

    // The card's side: its hook.
    void Seize();
    void Release();
    void Flash();

    // One block (n samples) of what the line sends to the card; adds into out.
    void Send(int16_t* out, int n);
    // True when a ring began in the block Send just produced.
    bool RingBegan() const { return m_ringBegan; }
    // One block of what the card sends to the line.
    void Hear(const int16_t* in, int n);
    // What `blocks` calls of Hear with n samples of digital silence would do; at the cost of
    // one while the card has not seized it.
    void HearSilence(uint64_t blocks, int n);

    const std::string& HeardDigits() const { return m_heardDigits; }
    // A hint that it is about to send and hear a block: what every block uses of it.
    void PrefetchOwnMemory() const;
    // The level of what it heard over the last second, in dBm0 (-100 for silence).
    double HeardLevel() const { return m_level.LevelDbm0(); }
    void ResetHeardLevel() { m_level.Reset(); }

private:
    // The tone that goes out for a state: dial tone only from an exchange that gives it.
    void PlayTone(int toneCode);

    int m_country = 0;
    bool m_givesDialTone = true;
    bool m_wrongCadence = false;
    uint64_t m_toneMs = 0; // since the tone began, for a wrong cadence
    bool m_unready = false;
    bool m_seized = false;
    bool m_ringingIn = false;
    bool m_ringBegan = false;
    bool m_dialling = false; // dial tone until the first digit
    LevelMeter m_level;      // used every block: kept with the states
    uint64_t m_ringMs = 0;
    RingSchedule m_ring;
    std::string m_number, m_name, m_stamp;
    ToneGenerator m_tone;
    CallerIdSender m_callerId;
    DtmfDetector m_digits;
    std::string m_heardDigits;
};

} // namespace sim
