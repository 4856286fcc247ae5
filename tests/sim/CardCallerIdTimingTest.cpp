// On-hook caller ID between the first two rings, as the console and the far end see them: the
// bell (or ring current) block by block in the port view, and the FSK to the sample in what
// the telephone heard or the card captured.
#include "CardSignals.h"
#include "SignalAnalysis.h"

#include "card/RingSchedule.h"

#include <string>
#include <vector>

namespace {

using namespace cardtest;

constexpr int kPhone = 0;
constexpr int kLine = 4;
constexpr uint64_t kBlockMs = 20;

struct Span {
    uint64_t from, to; // ms from the first ring's start
};

// What a ringing port showed and carried over `ms`, 20 ms at a time.
struct Watched {
    std::vector<Span> rings;             // the bell's runs, from the port view
    Span fsk{0, 0};                      // the caller ID's first and last sample
    std::vector<uint64_t> lineRingingAt; // blocks of LINE_RINGING, for a line
};

// Follows the port block by block; `heard` gives what it carried over the last 50 blocks.
template <class Heard>
Watched Watch(const vardex::Bench* bench, int channel, uint64_t ms, Heard heard) {
    Watched w;
    std::vector<int16_t> audio;
    bool on = false;
    for (uint64_t block = 0; block * kBlockMs < ms; ++block) {
        bench->card->Advance(static_cast<uint32_t>(kBlockMs));
        const bool ringOn = bench->inspection->GetPortViews(channel, 1)[0].ringOn;
        if (ringOn && !on) {
            w.rings.push_back({block * kBlockMs, 0});
        }
        if (!ringOn && on) {
            w.rings.back().to = block * kBlockMs;
        }
        on = ringOn;
        if ((block + 1) % 50 == 0) {
            const std::vector<int16_t> last = heard();
            audio.insert(audio.end(), last.begin(), last.end());
        }
    }
    for (const OnOffRun& r : Runs(audio)) {
        if (r.on) {
            w.fsk = {r.from / 8, (r.to + 7) / 8};
            break;
        }
    }
    return w;
}

// The telephone's last second, decoded.
std::vector<int16_t> PhoneHeard(const vardex::Bench* bench) {
    std::vector<int16_t> out;
    for (uint8_t b : bench->phones->PhoneLastBlocks(kPhone)) {
        out.push_back(sim::UlawToLinear(b));
    }
    return out;
}

void ExpectFitsTheFirstPause(const Watched& w, const std::string& what) {
    ASSERT_GE(w.rings.size(), 3u) << what;
    ASSERT_GT(w.fsk.to, 0u) << what << ": no caller ID";
    EXPECT_GE(w.fsk.from, w.rings[0].to + 500) << what << ": after the first ring ends";
    EXPECT_LE(w.fsk.to + 200, w.rings[1].from) << what << ": before the next ring";
    std::printf("%s: first ring 0-%llu ms, caller ID %llu-%llu ms, next ring at %llu ms\n",
                what.c_str(), static_cast<unsigned long long>(w.rings[0].to),
                static_cast<unsigned long long>(w.fsk.from),
                static_cast<unsigned long long>(w.fsk.to),
                static_cast<unsigned long long>(w.rings[1].from));
}

class CallerIdTiming : public CardFixture {
protected:
    void SetCadence(uint16_t r1, uint16_t p1, uint16_t r2, uint16_t p2) {
        sim::RingCadence c;
        c.ring = {r1, r2, 0};
        c.pause = {p1, p2, 0};
        const auto bytes = sim::EncodeRingCadence(c);
        ASSERT_EQ(Send(CMD_SET_RING_CADENCE, kPhone, {bytes.begin(), bytes.end()}), 0u);
    }
};

// The console's cadence is kept where its first pause holds the caller ID; where it does not
// (2000/1000: the message ran 205 ms into the second ring), that one pause is lengthened to
// what the caller ID needs and no more, and the cadence runs on as sent from the second ring.
TEST_F(CallerIdTiming, ToATelephoneFitsTheFirstPauseLengthenedWhenShort) {
    struct Case {
        uint16_t r1, p1, r2, p2;
        std::string name;
        bool lengthened;
    };
    const Case cases[] = {
        {1000, 4000, 0, 0, "ALICE", false}, {3000, 4000, 0, 0, "ALICE", false},
        {2000, 1000, 0, 0, "ALICE", true},  {2000, 1000, 0, 0, std::string(63, 'N'), true},
        {400, 200, 400, 2000, "BOB", true},
    };
    for (const Case& c : cases) {
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
        OpenClean();
        SetCadence(c.r1, c.p1, c.r2, c.p2);
        ASSERT_EQ(Ring(kPhone, "5551234", c.name), 0u);
        const uint64_t cycle = uint64_t{c.r1} + c.p1 + c.r2 + c.p2;
        const Watched w = Watch(bench, kPhone, 4000 + 2 * cycle, [&] { return PhoneHeard(bench); });
        const std::string what = std::to_string(c.r1) + "/" + std::to_string(c.p1) + "/" +
                                 std::to_string(c.r2) + "/" + std::to_string(c.p2) + ", " +
                                 std::to_string(c.name.size()) + "-letter name";
        ExpectFitsTheFirstPause(w, what);
        EXPECT_EQ(bench->phones->PhoneCallerName(kPhone), c.name) << what;
        ASSERT_GE(w.rings.size(), 3u) << what;
        EXPECT_EQ(w.rings[0].to, c.r1) << what;
        const uint64_t cadencePause = w.rings[1].from - w.rings[0].to;
        if (c.lengthened) {
            EXPECT_GT(cadencePause, c.p1) << what;
            EXPECT_LE(w.rings[1].from, w.fsk.to + 200 + kBlockMs)
                << what << ": no longer than needed";
        } else {
            EXPECT_EQ(cadencePause, c.p1) << what;
        }
        // From the second ring on, the cadence as sent.
        EXPECT_EQ(w.rings[1].to - w.rings[1].from, c.r2 != 0 ? c.r2 : c.r1) << what;
        EXPECT_EQ(w.rings[2].from - w.rings[1].to, c.r2 != 0 ? c.p2 : c.p1) << what;
        ASSERT_EQ(QV_DeviceIoClose(), 0u);
    }
}

// A line rings in with 2 s of ring and 4 s of pause: the caller ID, the longest the card can
// report too, fits that pause, and each LINE_RINGING comes in the block the ring current begins.
TEST_F(CallerIdTiming, FromALineFitsTheFirstPause) {
    for (const std::string& name : {std::string("BOB SMITH"), std::string(63, 'N')}) {
        bench->card->Reset();
        bench->card->SetVirtualTime(true);
        OpenClean();
        ASSERT_TRUE(bench->lines->LineRing(kLine, std::string(63, '5'), name));
        size_t taken = 0;
        const Watched w = Watch(bench, kLine, 13000, [&] {
            const std::vector<int16_t> all = Captured(probe, kLine);
            const std::vector<int16_t> last(all.begin() + static_cast<ptrdiff_t>(taken), all.end());
            taken = all.size();
            return last;
        });
        ExpectFitsTheFirstPause(w, "line, " + std::to_string(name.size()) + "-letter name");
        EXPECT_EQ(w.rings[1].from - w.rings[0].to, 4000u) << "the exchange's own cadence";
        ASSERT_EQ(probe.OfType(FXO_CALLERID, kLine).size(), 1u);
        // LINE_RINGING in the block of each ring's start: count the blocks before it.
        std::vector<uint64_t> ringing;
        uint64_t blocks = 0;
        for (const Seen& s : probe.All()) {
            if (s.channel != kLine) {
                continue;
            }
            blocks += s.type == PCM_IN ? 1 : 0;
            if (s.type == LINE && s.value == LINE_RINGING) {
                ringing.push_back(blocks * kBlockMs);
            }
        }
        std::vector<uint64_t> starts;
        for (const Span& r : w.rings) {
            starts.push_back(r.from);
        }
        EXPECT_EQ(ringing, starts);
        ASSERT_EQ(QV_DeviceIoClose(), 0u);
    }
}

} // namespace
