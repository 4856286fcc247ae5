// The signal pane's timeline: where a direction's signal was present block by block, what was
// recognised in each run of it, where digits fell, and the cadence the table expects laid
// beside it from the start of the first run it should match.
#pragma once

#include <vardex/bench.h>

#include <cstdint>
#include <string>
#include <vector>

// Quieter than this is no signal: the card's tone recognisers need more (about -40 dBm0).
inline constexpr double kPresenceDbm0 = -45.0;
inline constexpr int kTimelineBlockMs = 20;

// One block of one direction as the timeline reads it.
struct BlockMark {
    double dbm0 = -100.0;
    uint8_t tone = 0; // 1 dial .. 4 congestion, 0 none
    bool ringOn = false;
    char digit = 0;
};

// A run of present blocks, first to last inclusive, with its label: "ring" where the bell or
// ring current was on, else the tone recognised in it (or in the block after: a recogniser
// names a burst a little late), else "".
struct PresenceRun {
    int first = 0;
    int last = 0;
    std::string label;
    bool operator==(const PresenceRun&) const = default;
};
std::vector<PresenceRun> PresenceRuns(const std::vector<BlockMark>& blocks,
                                      double thresholdDbm0 = kPresenceDbm0);

struct DigitMark {
    int block = 0;
    char digit = 0;
    bool operator==(const DigitMark&) const = default;
};
std::vector<DigitMark> DigitMarks(const std::vector<BlockMark>& blocks);

// "dial", "busy", "ringback", "congestion" for the codes 1-4, else "".
const char* ToneLabel(int toneCode);

// A span of time in ms, from inclusive, to exclusive.
struct Span {
    int64_t fromMs = 0;
    int64_t toMs = 0;
    bool operator==(const Span&) const = default;
};
// The on-steps of a cadence (on, off, on, ...; a 0 ends it; {0} steady) repeated from
// anchorMs, cut to [fromMs, toMs).
std::vector<Span> CadenceSpans(const std::vector<int>& cadenceMs, int64_t anchorMs, int64_t fromMs,
                               int64_t toMs);

// What a direction's signal should be, from the card's table: the tone's frequencies and
// cadence, or for a ringing telephone the bell's cadence and the caller ID's FSK (Bell 202
// mark and space) that comes in its first pause.
struct ExpectedSignal {
    std::string label; // as PresenceRun's: "ring", "dial", ...; "" when nothing is expected
    std::vector<int> freqsHz;
    std::vector<int> cadenceMs;
    bool operator==(const ExpectedSignal&) const = default;
};
ExpectedSignal ExpectTone(int toneCode, const vardex::ToneSpec& spec);
ExpectedSignal ExpectRing(const int (&ringCadenceMs)[6]);

// Where the expected cadence starts: the first block of the first run labelled as expected,
// -1 for none. With cutAtStart (the blocks fill the window, so a run at block 0 began before
// it) a run at block 0 is taken only when there is no other.
int CadenceAnchor(const std::vector<PresenceRun>& runs, const std::string& label, bool cutAtStart);
