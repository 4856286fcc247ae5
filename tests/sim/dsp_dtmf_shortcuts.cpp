// The DTMF detector's shortcut (digital silence skipped while it is at rest) against
// spandsp's detector run on every sample.
#include "dsp/Dtmf.h"
#include "dsp/SpanDsp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kBlock = 160;

// A stretch of the test signal: digital silence, or digits (80 ms on, 80 ms off), with
// optional low noise on top.
struct Part {
    int silence = 0;
    const char* digits = "";
    int noise = 0;
};

std::vector<int16_t> Signal(const std::vector<Part>& parts) {
    std::vector<int16_t> x;
    uint32_t seed = 7;
    for (const Part& p : parts) {
        std::vector<int16_t> piece(static_cast<size_t>(p.silence), 0);
        if (*p.digits != 0) {
            sim::DtmfSender sender;
            sender.Queue(p.digits);
            while (!sender.Idle()) {
                int16_t block[kBlock] = {};
                sender.Generate(block, kBlock);
                piece.insert(piece.end(), block, block + kBlock);
            }
        }
        for (int16_t& s : piece) {
            seed = seed * 1103515245u + 12345u;
            s = static_cast<int16_t>(s + static_cast<int>((seed >> 16) % (2 * p.noise + 1)) -
                                     p.noise);
        }
        x.insert(x.end(), piece.begin(), piece.end());
    }
    x.resize((x.size() / kBlock + 25) * kBlock, 0); // a flush of silence, whole blocks
    return x;
}

using Reports = std::vector<std::pair<int, char>>; // block, digit

Reports LibraryReports(const std::vector<int16_t>& x) {
    Reports out;
    int block = 0;
    auto collect = [](void* user, const char* digits, int len) {
        auto* r = static_cast<std::pair<Reports*, int*>*>(user);
        for (int i = 0; i < len; ++i) {
            r->first->emplace_back(*r->second, digits[i]);
        }
    };
    std::pair<Reports*, int*> user{&out, &block};
    dtmf_rx_state_t* rx = dtmf_rx_init(nullptr, collect, &user);
    for (; block * kBlock < static_cast<int>(x.size()); ++block) {
        dtmf_rx(rx, x.data() + block * kBlock, kBlock);
    }
    dtmf_rx_free(rx);
    return out;
}

struct Listener {
    sim::DtmfDetector detector;
    Reports reports;
    int block = 0;

    Listener() {
        detector.onDigit = [this](char c) { reports.emplace_back(block, c); };
    }
};

const std::vector<std::vector<Part>> kSignals = {
    // a digit right at the start, then after whole and part blocks of silence
    {{0, "1"}, {kBlock * 10, "2"}, {kBlock * 10 + 1, "3"}, {57, "4"}, {101, "5"}, {159, "#"}},
    // long quiet stretches between digits, one starting a sample into a block
    {{kBlock * 200 + 1, "9"}, {kBlock * 300 - 1, "*0"}, {kBlock * 50 + 102, "D"}},
    // quiet, but not silent: low noise, then silence, then a digit in the noise
    {{kBlock * 20, "", 3}, {kBlock * 7 + 33, "7"}, {kBlock * 20, "8", 2}},
    // digits back to back
    {{13, "0123456789ABCD*#"}},
};

TEST(DtmfShortcuts, SilenceSkippedAtRestReportsWhatTheLibraryReports) {
    for (size_t i = 0; i < kSignals.size(); ++i) {
        const std::vector<int16_t> x = Signal(kSignals[i]);
        Listener heard;
        for (; heard.block * kBlock < static_cast<int>(x.size()); ++heard.block) {
            heard.detector.Feed(x.data() + heard.block * kBlock, kBlock);
        }
        const Reports expected = LibraryReports(x);
        EXPECT_FALSE(expected.empty()) << "signal " << i;
        EXPECT_EQ(heard.reports, expected) << "signal " << i;
    }
}

// Runs of silence handed over at once, as a channel at rest hands them, report what the
// library reports: the signals above, and a digit after runs that leave the library's
// analysis blocks at every one of their phases.
TEST(DtmfShortcuts, SilenceFedInRunsReportsWhatTheLibraryReports) {
    std::vector<std::vector<Part>> signals = kSignals;
    for (int k = 1; k <= 102; ++k) {
        signals.push_back({{kBlock * k + (k * 37) % kBlock, "5"}, {kBlock * k, "#"}});
    }
    for (size_t i = 0; i < signals.size(); ++i) {
        const std::vector<int16_t> x = Signal(signals[i]);
        Listener heard;
        int64_t run = 0;
        for (; heard.block * kBlock < static_cast<int>(x.size()); ++heard.block) {
            const int16_t* block = x.data() + heard.block * kBlock;
            if (std::all_of(block, block + kBlock, [](int16_t s) { return s == 0; })) {
                ++run;
                continue;
            }
            heard.detector.FeedSilence(run, kBlock);
            run = 0;
            heard.detector.Feed(block, kBlock);
        }
        heard.detector.FeedSilence(run, kBlock);
        EXPECT_EQ(heard.reports, LibraryReports(x)) << "signal " << i;
    }
}

} // namespace
