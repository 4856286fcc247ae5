// The relay on one thread at full rate while another connects and tears down bridges, as
// the card's and the window's threads do, with either barrier of the card's thread.
// Meaningful under ThreadSanitizer (a block freed while copied, a state word read unordered)
// and AddressSanitizer.
#include "bridge/core/ChannelBridge.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <pthread.h>
#include <random>
#include <signal.h>
#include <time.h>

namespace {

constexpr int kBlock = 160;
constexpr int kChannels = 4;

// A block captured on channel c in round r: every byte the same, telling the channel.
uint8_t CaptureValue(int channel, uint32_t round) {
    return static_cast<uint8_t>(channel * 0x10 + round % 0x10);
}

class BridgeThreads : public ::testing::TestWithParam<CardBarrier> {};

TEST_P(BridgeThreads, TeardownsNeverTearABlockTheRelayIsUsing) {
    CChannelBridge bridge(GeneralHeap(), GetParam());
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

// Blocks from a pool of its own, for one thread: the window's loop is then mostly the bridge.
class CPoolHeap final : public IBlockHeap {
public:
    CPoolHeap() {
        for (auto& block : m_blocks) {
            m_free.push_back(block.data());
        }
    }
    uint8_t* Allocate(size_t) override {
        uint8_t* block = m_free.back();
        m_free.pop_back();
        return block;
    }
    void Release(uint8_t* block) override { m_free.push_back(block); }

private:
    std::array<std::array<uint8_t, kBlock>, 16> m_blocks{};
    std::vector<uint8_t*> m_free;
};

// 1: the next thread signalled stops in the handler; 2: it has stopped there, until 0.
std::atomic<int> g_hold{0};

void HoldHere(int) {
    g_hold.store(2);
    while (g_hold.load() == 2) {
        const timespec pause{0, 100000};
        nanosleep(&pause, nullptr);
    }
}

// The window's thread stopped anywhere in a connect or a teardown, as a preemption would stop
// it, two thousand times: each time the card's thread relays on. (A guard that both take
// stalls it within the first hundred stops.)
TEST_P(BridgeThreads, TheCardsThreadNeverWaitsForAStoppedWindowThread) {
    CPoolHeap heap;
    CChannelBridge bridge(heap, GetParam());
    struct sigaction action {};
    action.sa_handler = HoldHere;
    sigemptyset(&action.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    std::atomic<bool> done{false};
    std::atomic<uint64_t> cycles{0};
    std::atomic<uint64_t> rounds{0};
    std::thread window([&] {
        for (int i = 0; !done.load(); ++i) {
            const int caller = i % 2 * 2;
            bridge.Connect(caller, caller + 1, kBlock);
            bridge.Disconnect(i % 3 == 0 ? caller + 1 : caller);
            cycles.fetch_add(1);
        }
    });
    // At full rate but for a pause between rounds, so that the window's thread seldom finds
    // the bridge busy and its stops fall all over its loop.
    std::thread card([&] {
        std::array<uint8_t, kBlock> in{};
        std::array<uint8_t, CChannelBridge::MAX_BLOCK_BYTES> out{};
        while (!done.load()) {
            for (int c = 0; c < kChannels; ++c) {
                bridge.StoreCapturedBlock(c, in.data());
                bridge.TakePlayback(c, out.data());
            }
            rounds.fetch_add(1);
            const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(2);
            while (std::chrono::steady_clock::now() < next) {
            }
        }
    });

    std::minstd_rand random(7);
    int stuckAt = -1;
    for (int stop = 0; stop < 2000 && stuckAt < 0; ++stop) {
        // Somewhere else in the window's loop each time.
        const uint64_t ran = cycles.load() + 1 + random() % 8;
        while (cycles.load() < ran) {
        }
        for (uint32_t spin = random() % 4096; spin > 0; --spin) {
            cycles.load();
        }
        g_hold = 1;
        pthread_kill(window.native_handle(), SIGUSR1);
        while (g_hold.load() != 2) {
            std::this_thread::yield();
        }
        const uint64_t before = rounds.load();
        // Its 100 rounds take microseconds; only a card thread that waits never makes them.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (rounds.load() < before + 100 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        if (rounds.load() < before + 100) {
            stuckAt = stop;
        }
        g_hold = 0;
    }
    done = true;
    window.join();
    card.join();
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(stuckAt, -1) << "the card's thread waited for the stopped window's thread";
}

INSTANTIATE_TEST_SUITE_P(Barriers, BridgeThreads,
                         ::testing::Values(CardBarrier::Sent, CardBarrier::Own),
                         [](const ::testing::TestParamInfo<CardBarrier>& info) {
                             return info.param == CardBarrier::Sent ? "Sent" : "Own";
                         });

} // namespace
