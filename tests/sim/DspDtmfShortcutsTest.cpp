// The DTMF detector's shortcuts against the receiver it wraps run on every sample: digital
// silence skipped while it is at rest, and the frames taken from a partner that heard the
// same samples.
#include "dsp/Dtmf.h"
#include "dsp/DtmfReceiver.h"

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

// Sample by sample, without the detector's shortcut: in chunks of `chunk` samples.
Reports ReceiverReports(const std::vector<int16_t>& x, int chunk) {
    Reports out;
    int at = 0;
    sim::DtmfReceiver receiver;
    receiver.onDigit = [&](char c) { out.emplace_back(at, c); };
    for (; at * chunk < static_cast<int>(x.size()); ++at) {
        const int n = std::min(chunk, static_cast<int>(x.size()) - at * chunk);
        receiver.Feed(x.data() + at * chunk, n);
    }
    return out;
}

struct Listener {
    sim::DtmfDetector detector;
    Reports reports;
    int at = 0; // the chunk being fed

    Listener() {
        detector.onDigit = [this](char c) { reports.emplace_back(at, c); };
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

// In the card's blocks, and in chunks that end anywhere in the receiver's hops.
constexpr int kChunks[] = {kBlock, 37, 1000};

TEST(DtmfShortcuts, SilenceSkippedAtRestReportsWhatTheReceiverReports) {
    for (const int chunk : kChunks) {
        for (size_t i = 0; i < kSignals.size(); ++i) {
            const std::vector<int16_t> x = Signal(kSignals[i]);
            Listener heard;
            for (; heard.at * chunk < static_cast<int>(x.size()); ++heard.at) {
                const int n = std::min(chunk, static_cast<int>(x.size()) - heard.at * chunk);
                heard.detector.Feed(x.data() + heard.at * chunk, n);
            }
            const Reports expected = ReceiverReports(x, chunk);
            EXPECT_FALSE(expected.empty()) << "signal " << i << " chunk " << chunk;
            EXPECT_EQ(heard.reports, expected) << "signal " << i << " chunk " << chunk;
        }
    }
}

// Runs of silence handed over at once, as a channel at rest hands them, report what the
// receiver reports: the signals above, and a digit after runs of every length up to 102
// blocks, each beginning at another place in its block.
TEST(DtmfShortcuts, SilenceFedInRunsReportsWhatTheReceiverReports) {
    std::vector<std::vector<Part>> signals = kSignals;
    for (int k = 1; k <= 102; ++k) {
        signals.push_back({{kBlock * k + (k * 37) % kBlock, "5"}, {kBlock * k, "#"}});
    }
    for (const int chunk : {kBlock, 37}) {
        for (size_t i = 0; i < signals.size(); ++i) {
            std::vector<int16_t> x = Signal(signals[i]);
            x.resize(x.size() / static_cast<size_t>(chunk) * static_cast<size_t>(chunk));
            Listener heard;
            int64_t run = 0;
            for (; heard.at * chunk < static_cast<int>(x.size()); ++heard.at) {
                const int16_t* part = x.data() + heard.at * chunk;
                if (std::all_of(part, part + chunk, [](int16_t s) { return s == 0; })) {
                    ++run;
                    continue;
                }
                heard.detector.FeedSilence(run, chunk);
                run = 0;
                heard.detector.Feed(part, chunk);
            }
            heard.detector.FeedSilence(run, chunk);
            EXPECT_EQ(heard.reports, ReceiverReports(x, chunk))
                << "signal " << i << " chunk " << chunk;
        }
    }
}

// A far end that shares its partner's frames (the speaker row) reports what it would alone,
// whether the partner hears the same samples, other ones, has just been reset or hears
// nothing; and it does share them.
TEST(DtmfShortcuts, FramesTakenFromAPartnerReportWhatTheDetectorAloneReports) {
    const std::vector<int16_t> line = Signal({{0, "1234"},
                                              {kBlock * 3 + 17, "56789"},
                                              {kBlock * 30, "0*#A"},
                                              {5, "BCD1"},
                                              {kBlock * 4, "2", 2},
                                              {kBlock * 40 + 3, "345"}});
    // Over blocks 40 to 59 the far end hears keys of its own, then a little noise.
    std::vector<int16_t> heard = line;
    const std::vector<int16_t> other = Signal({{0, "##"}});
    std::copy(other.begin(), other.begin() + 20 * kBlock, heard.begin() + 40 * kBlock);
    sim::DtmfDetector partner;
    sim::DtmfDetector sharing;
    sim::DtmfDetector alone;
    sharing.ShareFramesWith(partner);
    std::string fromPartner;
    std::string fromShared;
    std::string fromAlone;
    partner.onDigit = [&](char c) { fromPartner.push_back(c); };
    sharing.onDigit = [&](char c) { fromShared.push_back(c); };
    alone.onDigit = [&](char c) { fromAlone.push_back(c); };
    const uint64_t shared0 = sim::DtmfDetector::CallsShared();
    const int blocks = static_cast<int>(line.size()) / kBlock;
    for (int b = 0; b < blocks; ++b) {
        if (b == 70) {
            partner.Reset(); // the speaker row switched on again
        }
        if (b < 90 || b >= 110) { // the speaker row off in between
            partner.Feed(line.data() + b * kBlock, kBlock);
        }
        sharing.Feed(heard.data() + b * kBlock, kBlock);
        alone.Feed(heard.data() + b * kBlock, kBlock);
    }
    EXPECT_NE(fromAlone, fromPartner);
    EXPECT_NE(fromAlone.find("##"), std::string::npos) << fromAlone;
    EXPECT_EQ(fromShared, fromAlone);
    EXPECT_GT(sim::DtmfDetector::CallsShared() - shared0, 100u);
}

// The same block after different ones: a far end that hears one 20 ms block of the key its
// partner has been hearing for a while reads nothing, as it would alone, though the block's
// frames are key frames to the partner.
TEST(DtmfShortcuts, FramesAreTakenOnlyAfterTheSameHistory) {
    const std::vector<int16_t> key = Signal({{0, "5"}});
    sim::DtmfDetector partner;
    sim::DtmfDetector sharing;
    sharing.ShareFramesWith(partner);
    std::string fromPartner;
    std::string fromShared;
    partner.onDigit = [&](char c) { fromPartner.push_back(c); };
    sharing.onDigit = [&](char c) { fromShared.push_back(c); };
    const int16_t silence[kBlock] = {};
    for (int b = 0; b < 20; ++b) {
        partner.Feed(key.data() + b * kBlock, kBlock);
        sharing.Feed(b == 2 ? key.data() + b * kBlock : silence, kBlock);
    }
    EXPECT_EQ(fromPartner, "5");
    EXPECT_EQ(fromShared, "");
}

} // namespace
