// Listening in: the bench hands over what the selected port hears, block for block, from the
// card's thread.
#include "CardSignals.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace cardtest;

constexpr int kPhone = 0;
constexpr int kOtherPhone = 1;
constexpr int kLine = 4;
constexpr int kEmpty = 7;
constexpr size_t kBlock = 160;
constexpr size_t kRingBlocks = 16; // 320 ms, as the bench documents

class ListenFixture : public CardFixture {
protected:
    // Everything the tap holds now.
    std::vector<int16_t> Drain() {
        std::vector<int16_t> out(8000 * 4);
        out.resize(bench->listenIn->ReadListened(out.data(), out.size()));
        return out;
    }
    // The last `blocks` blocks the telephone heard, as the card coded them.
    std::vector<uint8_t> HeardTail(int channel, size_t blocks) {
        const std::vector<uint8_t> all = bench->phones->PhoneLastBlocks(channel);
        EXPECT_GE(all.size(), blocks * kBlock);
        return {all.end() - static_cast<std::ptrdiff_t>(blocks * kBlock), all.end()};
    }
    static std::vector<uint8_t> Coded(const std::vector<int16_t>& x) {
        std::vector<uint8_t> out(x.size());
        sim::LinearToUlaw(x.data(), out.data(), x.size());
        return out;
    }
    // Telephone 0 off the hook hearing dial tone, telephone 1 hearing the card dial digits.
    void TwoTalkingPhones() {
        OpenClean();
        bench->phones->PhoneOffhook(kPhone);
        bench->phones->PhoneOffhook(kOtherPhone);
        ASSERT_EQ(Send(CMD_SET_TONE, kPhone, {TONE_DIAL}), 0u);
        ASSERT_EQ(Send(CMD_SEND_DTMF, kOtherPhone, {'1', '5', '9', '#', '7', '3'}), 0u);
    }
};

TEST_F(ListenFixture, TelephoneTapIsExactlyWhatItHeard) {
    TwoTalkingPhones();
    ASSERT_TRUE(bench->listenIn->ListenTo(kPhone));
    EXPECT_EQ(bench->listenIn->Listened(), kPhone);
    bench->card->Advance(300);
    const std::vector<int16_t> first = Drain();
    ASSERT_EQ(first.size(), 15 * kBlock);
    EXPECT_GT(Amplitude(first, 425, 0, first.size()), 1000) << "dial tone, not silence";
    EXPECT_EQ(Coded(first), HeardTail(kPhone, 15));
    EXPECT_TRUE(Drain().empty()) << "a block is handed over once";

    // Read in small pieces, the stream goes on where it stopped.
    bench->card->Advance(100);
    std::vector<int16_t> pieces;
    int16_t piece[70];
    for (size_t n; (n = bench->listenIn->ReadListened(piece, 70)) > 0;) {
        pieces.insert(pieces.end(), piece, piece + n);
    }
    EXPECT_EQ(Coded(pieces), HeardTail(kPhone, 5));
}

TEST_F(ListenFixture, LineTapHearsTheCardsToneAtItsLevel) {
    OpenClean();
    ASSERT_EQ(Send(CMD_FXO_OFFHOOK, kLine), 0u);
    ASSERT_EQ(Send(CMD_SET_TONE, kLine, {TONE_DIAL}), 0u); // 425 Hz, -13 dBm0
    ASSERT_TRUE(bench->listenIn->ListenTo(kLine));
    bench->card->Advance(1000);
    const std::vector<int16_t> heard = Drain();
    ASSERT_EQ(heard.size(), 16 * kBlock) << "a second overflows the ring";
    const double peak = Amplitude(heard, 425, 0, heard.size());
    EXPECT_NEAR(20 * std::log10(peak / 32768.0) + 3.14, -13.0, 0.5);
    EXPECT_NEAR(20 * std::log10(peak / 32768.0) + 3.14, bench->lines->LineHeardLevel(kLine), 0.5);
}

TEST_F(ListenFixture, SwitchingPortsHandsOverOnlyTheNewPort) {
    TwoTalkingPhones();
    ASSERT_TRUE(bench->listenIn->ListenTo(kPhone));
    bench->card->Advance(100);
    int16_t part[100];
    ASSERT_EQ(bench->listenIn->ReadListened(part, 100), 100u); // a block half read
    ASSERT_TRUE(bench->listenIn->ListenTo(kOtherPhone));
    bench->card->Advance(200);
    std::vector<int16_t> heard = Drain();
    EXPECT_EQ(Coded(heard), HeardTail(kOtherPhone, 10)) << "nothing of telephone 0 is left";
    EXPECT_GT(Energy(heard, 0, heard.size()) / heard.size(), 1e5) << "digits, not silence";

    // Back to the first: none of its blocks from before the switch come back.
    bench->card->Advance(100);
    ASSERT_TRUE(bench->listenIn->ListenTo(kPhone));
    bench->card->Advance(60);
    EXPECT_EQ(Coded(Drain()), HeardTail(kPhone, 3));
}

// The card's thread may only write, so a full ring keeps its oldest blocks.
TEST_F(ListenFixture, OverflowDropsTheNewestBlocks) {
    TwoTalkingPhones();
    ASSERT_TRUE(bench->listenIn->ListenTo(kOtherPhone));
    bench->card->Advance(1000); // 50 blocks, the ring holds 16
    const std::vector<uint8_t> all = bench->phones->PhoneLastBlocks(kOtherPhone);
    ASSERT_EQ(all.size(), 50 * kBlock);
    const std::vector<int16_t> kept = Drain();
    EXPECT_EQ(Coded(kept), std::vector<uint8_t>(all.begin(), all.begin() + kRingBlocks * kBlock));
    bench->card->Advance(100);
    EXPECT_EQ(Coded(Drain()), HeardTail(kOtherPhone, 5)) << "taking blocks makes room again";
}

TEST_F(ListenFixture, NothingIsKeptWhileNobodyListens) {
    TwoTalkingPhones();
    EXPECT_EQ(bench->listenIn->Listened(), -1);
    bench->card->Advance(1000); // blocks kept now would fill the ring and crowd out the next ones
    ASSERT_TRUE(bench->listenIn->ListenTo(kPhone));
    bench->card->Advance(100);
    EXPECT_EQ(Coded(Drain()), HeardTail(kPhone, 5)) << "the card kept blocks nobody listened to";

    bench->card->Advance(100);
    ASSERT_TRUE(bench->listenIn->ListenTo(-1));
    EXPECT_TRUE(Drain().empty());
    bench->card->Advance(100);
    ASSERT_TRUE(bench->listenIn->ListenTo(kPhone));
    EXPECT_TRUE(Drain().empty()) << "blocks of an earlier selection are gone";
}

TEST_F(ListenFixture, OnlyTelephonesAndLinesCanBeListenedTo) {
    OpenClean();
    ASSERT_TRUE(bench->listenIn->ListenTo(kLine));
    for (int ch : {kEmpty, 8, 240, -2}) {
        EXPECT_FALSE(bench->listenIn->ListenTo(ch)) << ch;
        EXPECT_EQ(bench->listenIn->Listened(), kLine) << "a refused channel keeps the selection";
    }
    bench->card->Reset();
    EXPECT_EQ(bench->listenIn->Listened(), -1);
}

// The reader runs on its own thread while the card's thread fills the tap.
TEST_F(ListenFixture, AReaderOnAnotherThreadGetsEveryBlock) {
    TwoTalkingPhones();
    ASSERT_TRUE(bench->listenIn->ListenTo(kOtherPhone));
    std::atomic<bool> stop{false};
    std::atomic<size_t> count{0};
    std::vector<int16_t> got;
    std::thread reader([&] {
        int16_t buffer[333];
        while (!stop.load()) {
            const size_t n = bench->listenIn->ReadListened(buffer, 333);
            got.insert(got.end(), buffer, buffer + n);
            count.store(got.size());
            if (n == 0) {
                std::this_thread::yield();
            }
        }
    });
    // 50 blocks, all that the telephone keeps; 10 at a time fit in the ring.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (size_t step = 1; step <= 5; ++step) {
        bench->card->Advance(200);
        while (count.load() < step * 10 * kBlock && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::yield();
        }
    }
    stop = true;
    reader.join();
    EXPECT_EQ(Coded(got), bench->phones->PhoneLastBlocks(kOtherPhone));
}

} // namespace
