// The relay on one thread at full rate while another connects and tears down bridges, as
// the card's and the window's threads do. Meaningful under ThreadSanitizer (a block freed
// while copied, a state word read without the guard) and AddressSanitizer.
#include "bridge/core/ChannelBridge.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr int kBlock = 160;
constexpr int kChannels = 4;

// A block captured on channel c in round r: every byte the same, telling the channel.
uint8_t CaptureValue(int channel, uint32_t round) {
    return static_cast<uint8_t>(channel * 0x10 + round % 0x10);
}

TEST(BridgeThreads, TeardownsNeverTearABlockTheRelayIsUsing) {
    CChannelBridge bridge;
    std::atomic<bool> done{false};
    std::atomic<uint32_t> rounds{0};
    std::atomic<int> badBlocks{0};
    std::atomic<int> handedOver{0};

    std::thread card([&] {
        std::array<uint8_t, kBlock> in{};
        std::array<uint8_t, CChannelBridge::MAX_BLOCK_BYTES> out{};
        for (uint32_t r = 0; !done.load(); ++r) {
            for (int c = 0; c < kChannels; ++c) {
                in.fill(CaptureValue(c, r));
                bridge.StoreCapturedBlock(c, in.data());
                const size_t n = bridge.TakePlayback(c, out.data());
                if (n == 0) {
                    continue;
                }
                handedOver.fetch_add(1);
                // Whole, and from a channel that could be this one's peer, or silence.
                bool whole = n == kBlock;
                for (size_t i = 1; i < n; ++i) {
                    whole = whole && out[i] == out[0];
                }
                const int from = out[0] == 0xFF ? -1 : out[0] / 0x10;
                if (!whole || from == c || from >= kChannels) {
                    badBlocks.fetch_add(1);
                }
            }
            rounds.store(r + 1);
        }
    });

    for (int i = 0; i < 1000; ++i) {
        const int caller = i % kChannels;
        const int target = (caller + 1 + i / kChannels % (kChannels - 1)) % kChannels;
        ASSERT_EQ(bridge.Connect(caller, target, kBlock), ConnectResult::Connected) << i;
        if (i % 50 == 0) {
            // Now and then let the delay run out, so that blocks are handed over while the
            // next teardown comes.
            const uint32_t start = rounds.load();
            while (rounds.load() < start + 45) {
                std::this_thread::yield();
            }
        }
        ASSERT_TRUE(bridge.Disconnect(i % 2 == 0 ? caller : target)) << i;
    }
    done = true;
    card.join();

    EXPECT_EQ(badBlocks.load(), 0);
    EXPECT_GT(handedOver.load(), 0);
    EXPECT_EQ(bridge.Peer(0), -1);
}

} // namespace
