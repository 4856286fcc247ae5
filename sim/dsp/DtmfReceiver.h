// A DTMF receiver to ITU-T Q.23/Q.24: DtmfFrames' verdicts every 5 ms, read as key presses.
// A key is reported once four frames in a row hold it (a tone of 40 ms always gives them, one
// of 20 ms never); it ends only after five frames in a row of a quarter of its power or less
// (a pause of 40 ms always gives them, an interruption of 10 ms never), so that a key held
// through noise or at the edge of the acceptance is never read twice.
#pragma once

#include "dsp/DtmfFrames.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace sim {

class DtmfReceiver {
public:
    static constexpr int kOnFrames = 4;
    static constexpr int kPauseFrames = 5;

    DtmfReceiver();
    ~DtmfReceiver();
    DtmfReceiver(const DtmfReceiver&) = delete;
    DtmfReceiver& operator=(const DtmfReceiver&) = delete;

    // Any number of samples.
    void Feed(const int16_t* x, int n);
    // The same, taking partner's frames when its last Feed was of these same samples from the
    // state this receiver is in: two receivers that hear the same line share the work.
    // True when it took them.
    bool FeedAlongside(const DtmfReceiver& partner, const int16_t* x, int n);
    // From now on each Feed keeps what it was given and found, for FeedAlongside.
    void KeepLastFeed();
    void Reset();
    // No key going on or beginning, nothing in the sums: digital silence changes nothing but
    // the place in the hops (SkipSilence).
    bool AtRest() const { return m_frames.Quiet() && m_key < 0 && m_onsetCount == 0; }
    void SkipSilence(int64_t samples);

private:
    void Take(const DtmfFrame& frame);

    // What every block reads first: whether it is at rest.
    int m_key = -1;       // the key being held, -1 for none
    int m_onsetCount = 0; // frames in a row so far of m_onsetKey
    int m_onsetKey = -1;
    int m_quietFrames = 0; // frames in a row at a quarter of m_keyPower or less
    double m_keyPower = 0; // the key's two tones' power when it began
    DtmfFrames m_frames;

    struct LastFeed;
    std::unique_ptr<LastFeed> m_last; // only with KeepLastFeed

public:
    // Once per key press: '0'-'9', '*', '#', 'A'-'D'.
    std::function<void(char)> onDigit;
};

} // namespace sim
