// The card's thread relays PCM_IN and PCM_OUT at full rate while the window's thread connects
// and tears down a thousand bridges through the card's events. Run under ThreadSanitizer.
#include "BridgeWindowFixture.h"

#include <atomic>
#include <thread>

namespace {

constexpr uint16_t kPorts = 4; // indexes 0 to 3: three telephones and the line

// Every byte of a block captured on channel c in round r says which channel captured it.
uint8_t CaptureValue(uint16_t channel, uint32_t round) {
    return static_cast<uint8_t>(channel * 0x10 + round % 0x10);
}

TEST_F(BridgeWindow, TheRelayOnTheCardsThreadSurvivesAThousandBridges) {
    std::atomic<bool> done{false};
    std::atomic<uint32_t> rounds{0};
    Card().RunOnCardThread([&] {
        std::vector<uint8_t> block(160);
        for (uint32_t r = 0; !done.load(); ++r) {
            for (uint16_t ch = 0; ch < kPorts; ++ch) {
                std::fill(block.begin(), block.end(), CaptureValue(ch, r));
                Card().Deliver(MakeEventWord(PCM_IN, ch),
                               reinterpret_cast<uintptr_t>(block.data()));
                Card().Deliver(MakeEventWord(PCM_OUT, ch), 0);
            }
            rounds.store(r + 1);
        }
    });

    for (int i = 0; i < 1000; ++i) {
        // Callers 0, 1 and 2 take turns; each calls a telephone or the line.
        const auto caller = static_cast<uint16_t>(i % 3);
        const auto target = static_cast<uint16_t>((caller + 1 + (i / 3) % 3) % kPorts);
        Event(FXS_OFFHOOK, caller);
        Dial(caller, "*" + std::to_string(target + 1) + "#");
        ASSERT_EQ(m_console->View().Bridge().Peer(caller), target) << i;
        if (i % 50 == 0) {
            // Let the delay run out now and then, so that teardowns meet blocks in flight.
            const uint32_t start = rounds.load();
            while (rounds.load() < start + 45) {
                std::this_thread::yield();
            }
        }
        Event(FXS_HANGUP, i % 2 == 0 ? caller : target);
        ASSERT_EQ(m_console->View().Bridge().Peer(caller), -1) << i;
    }
    done = true;
    Card().JoinCardThread();

    size_t played = 0;
    for (uint16_t ch = 0; ch < kPorts; ++ch) {
        for (const std::vector<uint8_t>& block : Played(ch)) {
            ++played;
            ASSERT_EQ(block.size(), 160u);
            EXPECT_EQ(std::count(block.begin(), block.end(), block[0]), 160) << "torn block";
            if (block[0] != 0xFF) {
                EXPECT_NE(block[0] / 0x10, ch) << "a channel played its own capture";
                EXPECT_LT(block[0] / 0x10, kPorts);
            }
        }
    }
    EXPECT_GT(played, 0u);
}

} // namespace
