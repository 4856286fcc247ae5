/*
 * Reduces block marks to labelled runs and digit positions, and turns a table's cadence into time
 * spans to compare with them. Runs and digits are counted in block indexes, spans in milliseconds,
 * so a caller has to convert a run's start before using it as a cadence's anchor. The labels tie
 * the two sides together: ToneLabel names both the recognised runs and the expected tone, and
 * CadenceAnchor matches them as text.
 */
#include "benchwin/core/SignalTimeline.h"

#include <algorithm>
#include <array>

std::vector<PresenceRun> PresenceRuns(const std::vector<BlockMark>& blocks, double thresholdDbm0) {
    std::vector<PresenceRun> runs;
    const int n = static_cast<int>(blocks.size());
    auto present = [&](int i) {
        const BlockMark& b = blocks[static_cast<size_t>(i)];
        return b.ringOn || b.dbm0 >= thresholdDbm0;
    };
    for (int i = 0; i < n;) {
        if (!present(i)) {
            ++i;
            continue;
        }
        PresenceRun run{i, i, {}};
        while (run.last + 1 < n && present(run.last + 1)) {
            ++run.last;
        }
        // Indexed by tone code, slot 0 unused. The loop looks one block past the run for a late
        // recognition: tones 0, 0 in the run and 2 just after it give "busy". Ring current counts
        // only inside the run and outranks any tone; a tie goes to the lower code.
        std::array<int, 5> votes{};
        bool ring = false;
        for (int j = run.first; j <= std::min(run.last + 1, n - 1); ++j) {
            const BlockMark& b = blocks[static_cast<size_t>(j)];
            ring = ring || (j <= run.last && b.ringOn);
            if (b.tone >= 1 && b.tone <= 4) {
                ++votes[b.tone];
            }
        }
        const auto most = std::max_element(votes.begin() + 1, votes.end());
        run.label = ring        ? "ring"
                    : *most > 0 ? ToneLabel(static_cast<int>(most - votes.begin()))
                                : "";
        runs.push_back(run);
        i = run.last + 1;
    }
    return runs;
}

std::vector<DigitMark> DigitMarks(const std::vector<BlockMark>& blocks) {
    std::vector<DigitMark> marks;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].digit != 0) {
            marks.push_back({static_cast<int>(i), blocks[i].digit});
        }
    }
    return marks;
}

const char* ToneLabel(int toneCode) {
    static constexpr const char* kNames[] = {"", "dial", "busy", "ringback", "congestion"};
    return toneCode >= 1 && toneCode <= 4 ? kNames[toneCode] : "";
}

std::vector<Span> CadenceSpans(const std::vector<int>& cadenceMs, int64_t anchorMs, int64_t fromMs,
                               int64_t toMs) {
    std::vector<Span> spans;
    std::vector<int> steps;
    // The first step that is not positive ends the list, so the steps kept are all above zero and
    // the loop below is sure to advance.
    for (int ms : cadenceMs) {
        if (ms <= 0) {
            break;
        }
        steps.push_back(ms);
    }
    auto add = [&](int64_t a, int64_t b) {
        a = std::max(a, fromMs);
        b = std::min(b, toMs);
        if (a < b) {
            spans.push_back({a, b});
        }
    };
    if (steps.empty()) {
        add(anchorMs, toMs); // steady
        return spans;
    }
    if (steps.size() % 2 != 0) {
        steps.push_back(0); // the last burst runs into the next cycle's first
    }
    // Counting starts at the anchor even when that lies before fromMs, which keeps the phase; add
    // drops or trims what falls outside. Steps 500, 500 from anchor 200, cut to 0-2000, give
    // 200-700 and 1200-1700.
    int64_t t = anchorMs;
    while (t < toMs) {
        for (size_t s = 0; s < steps.size() && t < toMs; s += 2) {
            add(t, t + steps[s]);
            t += steps[s] + steps[s + 1];
        }
    }
    return spans;
}

ExpectedSignal ExpectTone(int toneCode, const vardex::ToneSpec& spec) {
    ExpectedSignal e;
    e.label = ToneLabel(toneCode);
    // An unknown code expects nothing, so the spec's frequencies and cadence are left out too.
    if (e.label.empty()) {
        return e;
    }
    for (int hz : {spec.freq1, spec.freq2}) {
        if (hz > 0) {
            e.freqsHz.push_back(hz);
        }
    }
    e.cadenceMs.assign(std::begin(spec.cadenceMs), std::end(spec.cadenceMs));
    return e;
}

ExpectedSignal ExpectRing(const int (&ringCadenceMs)[6]) {
    // The card's caller ID is Bell 202 whatever the country: mark 1200 Hz, space 2200 Hz.
    return {
        "ring", {1200, 2200}, std::vector<int>(std::begin(ringCadenceMs), std::end(ringCadenceMs))};
}

int CadenceAnchor(const std::vector<PresenceRun>& runs, const std::string& label, bool cutAtStart) {
    // A run cut by the window's start began before it: the next one gives the cadence's phase.
    int cut = -1;
    for (const PresenceRun& run : runs) {
        // Runs nobody recognised carry an empty label, so an empty expectation must not match
        // them.
        if (label.empty() || run.label != label) {
            continue;
        }
        if (run.first > 0 || !cutAtStart) {
            return run.first;
        }
        // Kept only as a fallback: with matching runs at blocks 0 and 150 the answer is 150, with
        // the first alone it is 0.
        cut = run.first;
    }
    return cut;
}
