/*
 * Drives bridges between pairs of channels through connect, capture, playback and teardown, on a
 * heap that records what is allocated and released. Each bridged channel has two blocks: its
 * captures fill them in turn, and its peer's playback reads the one filled last. A captured block
 * is heard only after a connect and after the listening channel has used up its own start delay.
 * Teardown from either end gives back all four blocks. Snapshots hold block addresses, not
 * samples, so bytes read through one are current and must be read before the teardown.
 */
#include "bridge/core/ChannelBridge.h"
#include "RecordingHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// SkipDelay depends on this size: 6400 / 160 is the 40 requests it makes.
constexpr int kBlock = 160;

std::vector<uint8_t> Bytes(const uint8_t* block, size_t n = kBlock) {
    return std::vector<uint8_t>(block, block + n);
}
std::vector<uint8_t> Filled(uint8_t value, size_t n = kBlock) {
    return std::vector<uint8_t>(n, value);
}

// Gives each test a fresh heap and bridge. Tests that loop over cases make their own pair inside
// the loop, so that no case meets the bridges of the one before.
class Bridge : public ::testing::Test {
protected:
    // The channel's next playback request: the block handed over, empty when none.
    std::vector<uint8_t> Play(int channel) {
        // TakePlayback is told no buffer size, so the buffer has room for the largest block a
        // connect accepts. The returned count says how much of it was filled.
        std::array<uint8_t, CChannelBridge::MAX_BLOCK_BYTES> out{};
        const size_t n = m_bridge.TakePlayback(channel, out.data());
        return std::vector<uint8_t>(out.begin(), out.begin() + static_cast<long>(n));
    }
    // StoreCapturedBlock is told no length either, so the block has to be as long as the size
    // given to Connect. Here that is kBlock, and a test with another size could not use this
    // helper.
    void Capture(int channel, uint8_t value) {
        const std::vector<uint8_t> block = Filled(value);
        m_bridge.StoreCapturedBlock(channel, block.data());
    }
    // Uses up the whole delay of one end for blocks of kBlock bytes; the other end's count is
    // untouched. A failed assert leaves only this helper, and the calling test goes on.
    void SkipDelay(int channel) {
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(Play(channel).empty());
        }
    }

    // Declared before the bridge, so it is destroyed after it and can still take back the blocks
    // that the bridge's end releases.
    CRecordingHeap m_heap;
    CChannelBridge m_bridge{m_heap};
};

TEST_F(Bridge, ConnectAllocatesFourSilentBlocksInOrder) {
    ASSERT_EQ(m_bridge.Connect(0, 2, kBlock), ConnectResult::Connected);
    // Asserted, since the lines below index four entries.
    ASSERT_EQ(m_heap.m_allocated.size(), 4u);
    EXPECT_EQ(m_heap.m_sizes, std::vector<size_t>(4, kBlock));
    const BridgeState s = m_bridge.Snapshot();
    const auto& a = m_heap.m_allocated;
    // Half 0 of the caller, half 0 of the target, half 1 of the caller, half 1 of the target.
    EXPECT_EQ(s.half[0][0], a[0]);
    EXPECT_EQ(s.half[2][0], a[1]);
    EXPECT_EQ(s.half[0][1], a[2]);
    EXPECT_EQ(s.half[2][1], a[3]);
    for (uint8_t* block : a) {
        EXPECT_EQ(Bytes(block), Filled(0xFF));
    }
    EXPECT_EQ(s.connected[0], 1);
    EXPECT_EQ(s.connected[2], 1);
    EXPECT_EQ(s.peer[0], 2);
    EXPECT_EQ(s.peer[2], 0);
    EXPECT_EQ(s.currentHalf[0], 0);
    EXPECT_EQ(s.currentHalf[2], 0);
    EXPECT_EQ(s.startDelay[0], 40);
    EXPECT_EQ(s.startDelay[2], 40);
    // Counts over all channels, so a connect that marked a third one would show.
    EXPECT_EQ(std::count(s.connected.begin(), s.connected.end(), 1), 2);
    EXPECT_EQ(m_bridge.Peer(0), 2);
    EXPECT_EQ(m_bridge.Peer(2), 0);
    EXPECT_EQ(m_bridge.Peer(1), -1);
}

// The division drops its remainder: 6400 / 2048 gives 3 and 6400 / 26 gives 246. Both ends get the
// same delay.
TEST_F(Bridge, StartDelayIs6400BytesOfRequestsKeptIn8Bits) {
    struct Case {
        int blockSize;
        uint8_t delay;
    };
    // 6400 / 25 is 256, which 8 bits keep as 0.
    const Case cases[] = {{160, 40}, {80, 80}, {320, 20}, {2048, 3}, {26, 246}, {25, 0}};
    for (const Case& c : cases) {
        CRecordingHeap heap;
        CChannelBridge bridge(heap);
        ASSERT_EQ(bridge.Connect(3, 7, c.blockSize), ConnectResult::Connected) << c.blockSize;
        EXPECT_EQ(bridge.Snapshot().startDelay[3], c.delay) << c.blockSize;
        EXPECT_EQ(bridge.Snapshot().startDelay[7], c.delay) << c.blockSize;
    }
}

TEST_F(Bridge, RefusesWithoutTakingAnything) {
    // This standing bridge is what makes channels 0 and 2 taken in the cases below.
    ASSERT_EQ(m_bridge.Connect(0, 2, kBlock), ConnectResult::Connected);
    const BridgeState before = m_bridge.Snapshot();
    const size_t allocated = m_heap.m_allocated.size();
    struct Case {
        int caller;
        int target;
        int blockSize;
    };
    // Channels 1 and 3 are idle and in range, so each case is refused for the value that its
    // neighbours do not explain, not for a side effect of an earlier case.
    const Case cases[] = {
        {1, 1, kBlock},              // the caller itself
        {0, 1, kBlock},              // the caller is bridged
        {1, 2, kBlock},              // the target is bridged
        {2, 0, kBlock},              // both, the other way round
        {-1, 1, kBlock},             // no such channel
        {1, 240, kBlock},            // past the last
        {240, 1, kBlock}, {1, 3, 0}, // no block size
        {1, 3, -160},     {1, 3, CChannelBridge::MAX_BLOCK_BYTES + 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_bridge.Connect(c.caller, c.target, c.blockSize), ConnectResult::Refused)
            << c.caller << " to " << c.target << " size " << c.blockSize;
    }
    // The heap's list keeps blocks that were given back too, so an unchanged size means a refusal
    // never asked for memory.
    EXPECT_EQ(m_heap.m_allocated.size(), allocated);
    const BridgeState after = m_bridge.Snapshot();
    EXPECT_EQ(after.connected, before.connected);
    EXPECT_EQ(after.peer, before.peer);
    EXPECT_EQ(after.half, before.half);
    EXPECT_EQ(after.startDelay, before.startDelay);
}

// The request numbered by failing gets no block. With 3, two blocks were already had, and both go
// back in the order they came. With 1, there is nothing to give back.
TEST_F(Bridge, ABlockThatCannotBeHadGivesBackTheOthersAndLeavesNoBridge) {
    for (int failing = 1; failing <= 4; ++failing) {
        CRecordingHeap heap;
        CChannelBridge bridge(heap);
        heap.FailAt(failing);
        EXPECT_EQ(bridge.Connect(0, 2, kBlock), ConnectResult::NoMemory) << failing;
        EXPECT_EQ(heap.m_allocated.size(), static_cast<size_t>(failing - 1));
        EXPECT_EQ(heap.m_released, heap.m_allocated) << failing;
        const BridgeState s = bridge.Snapshot();
        EXPECT_EQ(s.connected[0] + s.connected[2], 0) << failing;
        EXPECT_EQ(s.half[0][0], nullptr);
        EXPECT_EQ(s.half[2][1], nullptr);
        EXPECT_EQ(bridge.Peer(0), -1);
        // Nothing half-made stands in the way of the next try.
        EXPECT_EQ(bridge.Connect(0, 2, kBlock), ConnectResult::Connected) << failing;
    }
}

TEST_F(Bridge, FortyRequestsAreSilentAndThe41stHandsOverThePeersHalf) {
    ASSERT_EQ(m_bridge.Connect(0, 2, kBlock), ConnectResult::Connected);
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(Play(0).empty()) << "request " << i + 1;
        // Each silent request takes one off: the first leaves 39, the fortieth leaves 0.
        EXPECT_EQ(m_bridge.Snapshot().startDelay[0], 39 - i);
    }
    // The peer has captured nothing yet: its half 0 is still silence.
    EXPECT_EQ(Play(0), Filled(0xFF));
    // The count rests at 0. If it went on down, its 8 bits would wrap to 255 and the sound would
    // stop again.
    EXPECT_EQ(m_bridge.Snapshot().startDelay[0], 0);
    // Each end counts its own requests.
    EXPECT_EQ(m_bridge.Snapshot().startDelay[2], 40);
    Capture(2, 0x21);
    EXPECT_EQ(Play(0), Filled(0x21));
}

// A capture writes the half that is not current and then makes it current. Starting from half 0,
// 0x11 goes to half 1, 0x22 to half 0, 0x33 to half 1 and 0x44 to half 0. Playback reads the
// current half and does not switch it.
TEST_F(Bridge, CapturesAlternateHalvesAndPlaybackTakesTheLatest) {
    ASSERT_EQ(m_bridge.Connect(0, 2, kBlock), ConnectResult::Connected);
    SkipDelay(0);
    Capture(2, 0x11);
    BridgeState s = m_bridge.Snapshot();
    EXPECT_EQ(s.currentHalf[2], 1);
    EXPECT_EQ(Bytes(s.half[2][1]), Filled(0x11));
    EXPECT_EQ(Bytes(s.half[2][0]), Filled(0xFF));
    EXPECT_EQ(Play(0), Filled(0x11));
    // Nothing new captured: the same half again.
    EXPECT_EQ(Play(0), Filled(0x11));

    Capture(2, 0x22);
    s = m_bridge.Snapshot();
    EXPECT_EQ(s.currentHalf[2], 0);
    EXPECT_EQ(Bytes(s.half[2][0]), Filled(0x22));
    EXPECT_EQ(Bytes(s.half[2][1]), Filled(0x11));

    // Two captures between requests: the older is never played.
    Capture(2, 0x33);
    Capture(2, 0x44);
    EXPECT_EQ(m_bridge.Snapshot().currentHalf[2], 0);
    EXPECT_EQ(Play(0), Filled(0x44));
    // A capture goes into its own channel's halves only.
    EXPECT_EQ(Bytes(m_bridge.Snapshot().half[0][0]), Filled(0xFF));
    EXPECT_EQ(Bytes(m_bridge.Snapshot().half[0][1]), Filled(0xFF));
}

// The two ends carry different bytes, so an end that heard itself would fail.
TEST_F(Bridge, BothEndsHearEachOther) {
    ASSERT_EQ(m_bridge.Connect(5, 9, kBlock), ConnectResult::Connected);
    SkipDelay(5);
    SkipDelay(9);
    Capture(5, 0x05);
    Capture(9, 0x09);
    EXPECT_EQ(Play(5), Filled(0x09));
    EXPECT_EQ(Play(9), Filled(0x05));
}

TEST_F(Bridge, TheRelayOfAnIdleChannelChangesNothing) {
    ASSERT_EQ(m_bridge.Connect(0, 2, kBlock), ConnectResult::Connected);
    const BridgeState before = m_bridge.Snapshot();
    // 1, 3 and 239 are valid but idle, with 239 the last channel. The others are out of range and
    // must be ignored before they index any state.
    for (int channel : {1, 3, 239, -1, 240, 65535}) {
        Capture(channel, 0x42);
        EXPECT_TRUE(Play(channel).empty()) << channel;
    }
    // Channel 0 is bridged, so here only the null block stops the store. Half 1 would have been
    // written next, and it is checked below to be silence still.
    m_bridge.StoreCapturedBlock(0, nullptr);
    const BridgeState after = m_bridge.Snapshot();
    EXPECT_EQ(after.currentHalf, before.currentHalf);
    EXPECT_EQ(after.startDelay, before.startDelay);
    EXPECT_EQ(Bytes(after.half[0][1]), Filled(0xFF));
}

// The order depends on who ends the bridge, not on who connected it. When 2 ends it, the blocks go
// back as they were allocated; when 0 ends it, each pair is swapped.
TEST_F(Bridge, TeardownFromEitherEndReleasesTheFourBlocksInOrder) {
    for (int ending : {0, 2}) {
        CRecordingHeap heap;
        CChannelBridge bridge(heap);
        ASSERT_EQ(bridge.Connect(0, 2, kBlock), ConnectResult::Connected);
        // Taken before the teardown to keep the addresses. Afterwards they are only compared,
        // never read through.
        const BridgeState s = bridge.Snapshot();
        const int peer = ending == 0 ? 2 : 0;
        EXPECT_TRUE(bridge.Disconnect(ending));
        // Half 0 of the peer, half 0 of the channel, half 1 of the peer, half 1 of the channel.
        const std::vector<uint8_t*> order = {s.half[peer][0], s.half[ending][0], s.half[peer][1],
                                             s.half[ending][1]};
        EXPECT_EQ(heap.m_released, order) << ending;
        const BridgeState after = bridge.Snapshot();
        EXPECT_EQ(after.connected[0] + after.connected[2], 0);
        // What the next connect sets afresh stays as it was.
        EXPECT_EQ(after.peer[0], 2);
        EXPECT_EQ(after.peer[2], 0);
        // The stored peer number still names the old partner, so Peer has to answer by the
        // connected state.
        EXPECT_EQ(bridge.Peer(0), -1);
        EXPECT_EQ(bridge.Peer(2), -1);
        // The other end's own hang-up later finds nothing to end.
        EXPECT_FALSE(bridge.Disconnect(peer));
        EXPECT_EQ(heap.m_released.size(), 4u);
        std::array<uint8_t, CChannelBridge::MAX_BLOCK_BYTES> out{};
        EXPECT_EQ(bridge.TakePlayback(peer, out.data()), 0u);
    }
}

TEST_F(Bridge, AfterATeardownTheRelayDoesNothingAndTheChannelsConnectAgain) {
    ASSERT_EQ(m_bridge.Connect(0, 2, kBlock), ConnectResult::Connected);
    SkipDelay(0);
    ASSERT_TRUE(m_bridge.Disconnect(0));
    // The channel has no blocks now, so this capture must be dropped. The silence at the end shows
    // that 0x12 did not reach the new bridge.
    Capture(2, 0x12);
    EXPECT_TRUE(Play(0).empty());
    EXPECT_TRUE(Play(2).empty());
    // The roles are swapped this time: either end of an old bridge may be the next caller.
    ASSERT_EQ(m_bridge.Connect(2, 0, kBlock), ConnectResult::Connected);
    // A new connect starts the delay and the halves afresh.
    EXPECT_EQ(m_bridge.Snapshot().startDelay[0], 40);
    EXPECT_EQ(m_bridge.Snapshot().currentHalf[2], 0);
    SkipDelay(0);
    EXPECT_EQ(Play(0), Filled(0xFF));
}

TEST_F(Bridge, DisconnectAllEndsEveryBridgeAndTheEndReleasesWhatIsLeft) {
    // Pairs 0 with 1, 2 with 3 and so on, which leaves no channel idle: 240 channels make 120
    // bridges of four blocks, 480 in all.
    for (int c = 0; c < MAX_CHANNELS; c += 2) {
        ASSERT_EQ(m_bridge.Connect(c, c + 1, kBlock), ConnectResult::Connected) << c;
    }
    EXPECT_EQ(m_heap.Outstanding().size(), 480u);
    m_bridge.DisconnectAll();
    EXPECT_TRUE(m_heap.Outstanding().empty());
    EXPECT_EQ(m_heap.m_released.size(), 480u);
    const BridgeState s = m_bridge.Snapshot();
    EXPECT_EQ(std::count(s.connected.begin(), s.connected.end(), 0), MAX_CHANNELS);

    CRecordingHeap heap;
    {
        // No Disconnect is called in this scope, so the bridge's destructor has to release the
        // blocks. The heap stands outside the scope to be checked afterwards.
        CChannelBridge bridge(heap);
        ASSERT_EQ(bridge.Connect(7, 3, kBlock), ConnectResult::Connected);
    }
    EXPECT_EQ(heap.m_allocated.size(), 4u);
    EXPECT_TRUE(heap.Outstanding().empty());
}

} // namespace
