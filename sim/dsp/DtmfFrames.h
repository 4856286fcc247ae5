// The DTMF receiver's analysis: every 5 ms a frame of the last 10 ms, Hamming-windowed, is
// correlated with the eight DTMF frequencies; the strongest row and column tone are then tested
// for level, twist, their share of the frame's energy and, against the frame before, their
// frequency (from how far each tone's phase has turned in the 5 ms between the two). A frame
// too quiet for two tones, or whose energy lies mostly below the DTMF band (call-progress
// tones, hum, most of a voice), is judged on its energy alone, without the correlations.
#pragma once

#include <cstdint>

namespace sim {

// What one frame held.
struct DtmfFrame {
    // The key (an index into kDtmfKeys) whose two tones this frame and the one before it both
    // hold within every tolerance, or -1.
    int key;
    // The frame's mean power, and the two tones' together when key is one (linear, the
    // square of 16-bit samples).
    double power;
    double tonePower;
};

// The keys row by row: a key's row gives its low tone, its column its high one.
inline constexpr char kDtmfKeys[] = "123A456B789C*0#D";

class DtmfFrames {
public:
    static constexpr int kHop = 40;   // samples between frames
    static constexpr int kFrame = 80; // samples a frame spans
    // Feed takes at most this many samples a call and so completes at most kMaxFrames frames.
    static constexpr int kMaxSamples = 160;
    static constexpr int kMaxFrames = (kMaxSamples + kHop - 1) / kHop;

    // The acceptance, ITU-T Q.24's limits met with a margin on each side: each tone within
    // 2.5 % of its frequency (accepted to 1.5 %, refused from 3.5 %), a twist up to 9 dB either
    // way (accepted to 8, refused from 10), each tone at -40.5 dBm0 or more (accepted to -40,
    // refused at -41), and the two tones at least this share of the frame's energy.
    static constexpr double kMaxDeviation = 0.025;
    static constexpr double kMaxTwistDb = 9.0;
    static constexpr double kMinToneDbm0 = -40.5;
    static constexpr double kMinShare = 0.75;

    DtmfFrames() { Reset(); }

    void Reset();
    // Analyses n samples (0 to kMaxSamples) and writes a verdict to out for each frame they
    // complete, in order; returns how many.
    int Feed(const int16_t* x, int n, DtmfFrame* out);
    // The last two hops were digital silence and so is what it holds of the next: more of it
    // leaves the state as it is but for the place in the hops, and every frame holds nothing.
    bool Quiet() const { return m_s.zeroHops >= 2 && m_s.pendingSound == 0; }
    // What `samples` of digital silence do once Quiet: they only move it along its hops.
    // False when they leave the state as it was.
    bool SkipSilence(int64_t samples);
    // The same state, bit for bit: the same samples then give the same frames.
    bool SameState(const DtmfFrames& other) const;

private:
    // One whole hop from x: its energies, then the frame it completes.
    bool Hop(const int16_t* x, DtmfFrame* out);
    DtmfFrame Judge(const int16_t* x, double energy);
    // The frame just completed was judged on its energy alone.
    void Unworked();

    // Plain numbers only, without padding, so that SameState can compare the bytes.
    struct State {
        int32_t hops;         // hops seen since the reset, up to 2
        int32_t zeroHops;     // of those, the latest in a row that were digital silence
        int32_t filled;       // samples of a hop in the making, when a call ends inside one
        int32_t pendingSound; // they hold a sample other than zero
        // The latest hop's energy under the rising half of the window, and its second
        // difference's (what the high frequencies hold).
        float risingEnergy;
        float risingRough;
        // The last frame's correlation per tone when it was worked out, and the key whose
        // tones passed every test there but the frequency's, which needs the frame before
        // (-1 for none).
        int32_t lastWorked;
        int32_t lastCandidate;
        float lastRe[8];
        float lastIm[8];
        // The last two hops (last[1] the latest): the first half of the frame that the next
        // hop completes, and the frame before it.
        int16_t last[2][kHop];
        int16_t pending[kHop];
    };
    State m_s;
};

} // namespace sim
