// The signal pane's reading: the watched port's blocks in both directions, what was recognised
// in them, and only the new ones for a reader that passes the last number it has.
#include "CardSignals.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace cardtest;

constexpr int kPhone = 0;
constexpr int kOtherPhone = 1;
constexpr int kLine = 4;
constexpr int kEmpty = 7;

class SignalFixture : public CardFixture {
protected:
    vardex::SignalReading Read(uint64_t after = 0) {
        vardex::SignalReading r;
        bench->inspection->ReadSignal(after, &r);
        return r;
    }
    static std::vector<int16_t> Samples(const vardex::SignalReading& r, bool sent) {
        std::vector<int16_t> out;
        for (const vardex::SignalBlock& b : r.blocks) {
            const int16_t* s = sent ? b.sent : b.received;
            out.insert(out.end(), s, s + vardex::kSignalBlockSamples);
        }
        return out;
    }
};

TEST_F(SignalFixture, WatchedTelephoneKeepsBothDirectionsFromItsSelection) {
    OpenClean();
    bench->phones->PhoneOffhook(kPhone);
    ASSERT_EQ(Send(CMD_SET_TONE, kPhone, {TONE_DIAL}), 0u);
    bench->card->Advance(200);
    EXPECT_TRUE(Read().blocks.empty()) << "nothing is kept before a port is watched";
    ASSERT_TRUE(bench->inspection->WatchSignal(kPhone));
    EXPECT_EQ(bench->inspection->WatchedSignal(), kPhone);
    bench->card->Advance(1600);
    const vardex::SignalReading r = Read();
    EXPECT_EQ(r.channel, kPhone);
    EXPECT_EQ(r.kind, vardex::PortKind::Fxs);
    EXPECT_EQ(r.country, "ARGENTINA"); // country 0, its tones at 425 Hz
    EXPECT_EQ(r.ringCadenceMs[0], 1000);
    EXPECT_EQ(r.ringCadenceMs[1], 4000);
    ASSERT_EQ(r.blocks.size(), 80u);
    for (size_t i = 1; i < r.blocks.size(); ++i) {
        EXPECT_EQ(r.blocks[i].number, r.blocks[i - 1].number + 1);
    }
    const std::vector<int16_t> received = Samples(r, false);
    EXPECT_GT(Amplitude(received, 425, 0, received.size()), 500) << "the dial tone it hears";
    const std::vector<int16_t> sent = Samples(r, true);
    EXPECT_TRUE(std::all_of(sent.begin(), sent.end(), [](int16_t s) { return s == 0; }))
        << "a silent telephone sends silence";
    EXPECT_EQ(bench->phones->PhoneHeardTone(kPhone), "dial");
    EXPECT_EQ(r.blocks.back().tone, TONE_DIAL) << "the telephone recognised dial tone";

    // A reader that passes its last number gets only the blocks since.
    bench->card->Advance(40);
    const vardex::SignalReading next = Read(r.blocks.back().number);
    ASSERT_EQ(next.blocks.size(), 2u);
    EXPECT_EQ(next.blocks[0].number, r.blocks.back().number + 1);
    EXPECT_TRUE(Read(next.blocks.back().number).blocks.empty());
}

TEST_F(SignalFixture, RingKeepsTenSecondsAndForgetsThePortBefore) {
    OpenClean();
    ASSERT_TRUE(bench->inspection->WatchSignal(kOtherPhone)); // at rest on the hook: silent blocks
    bench->card->Advance(11000);
    const vardex::SignalReading r = Read();
    ASSERT_EQ(r.blocks.size(), static_cast<size_t>(vardex::kSignalBlocksKept));
    EXPECT_EQ(r.blocks.back().number - r.blocks.front().number,
              static_cast<uint64_t>(vardex::kSignalBlocksKept - 1));
    ASSERT_TRUE(bench->inspection->WatchSignal(kLine));
    EXPECT_TRUE(Read().blocks.empty()) << "no block of the port watched before";
    EXPECT_FALSE(bench->inspection->WatchSignal(kEmpty));
    EXPECT_FALSE(bench->inspection->WatchSignal(239));
    EXPECT_EQ(bench->inspection->WatchedSignal(), kLine);
    ASSERT_TRUE(bench->inspection->WatchSignal(-1));
    bench->card->Advance(100);
    EXPECT_EQ(Read().channel, -1);
    EXPECT_TRUE(Read().blocks.empty());
}

// A seized line sends the exchange's dial tone, which the card recognises; digits the card
// dials on it are heard by the exchange in the blocks where they end.
TEST_F(SignalFixture, SeizedLineSendsRecognisedDialToneAndHearsDigits) {
    OpenClean();
    ASSERT_TRUE(bench->inspection->WatchSignal(kLine));
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
    bench->card->Advance(1500);
    vardex::SignalReading r = Read();
    EXPECT_EQ(r.kind, vardex::PortKind::Fxo);
    EXPECT_EQ(r.blocks.back().tone, TONE_DIAL);
    const std::vector<int16_t> sent = Samples(r, true);
    EXPECT_GT(Amplitude(sent, 425, sent.size() / 2, sent.size()), 500);
    ASSERT_EQ(Send(CMD_SEND_DTMF, kLine, {'4', '2'}), 0u);
    bench->card->Advance(1000);
    r = Read();
    std::string heard;
    for (const vardex::SignalBlock& b : r.blocks) {
        if (b.heardDigit != 0) {
            heard += b.heardDigit;
        }
    }
    EXPECT_EQ(heard, "42");
    EXPECT_EQ(bench->lines->LineHeardDigits(kLine), "42");
}

// Caller ID rings a watched telephone: the bell's cadence shows block by block.
TEST_F(SignalFixture, RingingTelephoneMarksItsRings) {
    OpenClean();
    ASSERT_TRUE(bench->inspection->WatchSignal(kPhone));
    ASSERT_EQ(Ring(kPhone, "5551234", "Probix"), 0u);
    bench->card->Advance(6000);
    const vardex::SignalReading r = Read();
    const auto rings = std::count_if(r.blocks.begin(), r.blocks.end(),
                                     [](const vardex::SignalBlock& b) { return b.ringOn; });
    EXPECT_EQ(rings, 2 * 1000 / 20) << "two rings of 1 s in 6 s";
}

// In real time the card's thread fills the ring while another thread reads it: each reading
// goes on where the last ended, with no block twice and none missed.
TEST_F(SignalFixture, ReaderOnAnotherThreadGetsEveryBlockOnce) {
    bench->card->SetVirtualTime(false);
    OpenClean();
    bench->phones->PhoneOffhook(kPhone);
    ASSERT_EQ(Send(CMD_SET_TONE, kPhone, {TONE_DIAL}), 0u);
    ASSERT_TRUE(bench->inspection->WatchSignal(kPhone));
    uint64_t last = 0;
    size_t blocks = 0;
    // 20 blocks come in 400 ms; a loaded host's card thread may lag, but never for 30 s.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (blocks < 10 && std::chrono::steady_clock::now() < until) {
        const vardex::SignalReading r = Read(last);
        for (const vardex::SignalBlock& b : r.blocks) {
            if (last != 0) {
                ASSERT_EQ(b.number, last + 1);
            }
            last = b.number;
            ++blocks;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(7));
    }
    EXPECT_GE(blocks, 10u);
    ASSERT_EQ(QV_DeviceIoClose(), 0u);
}

} // namespace
