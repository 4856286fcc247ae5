#include "card/core/EventQueue.h"
#include "card/core/RecordChunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

EventRecord Event(uint32_t word) {
    EventRecord r;
    r.eventWord = word;
    return r;
}

constexpr CEventQueue::Deadline kNoDeadline = CEventQueue::Deadline::max();
// A deadline already passed: a drain hands over one batch, then stops.
constexpr CEventQueue::Deadline kPassed = CEventQueue::Deadline::min();

class EventQueueTest : public ::testing::Test {
protected:
    // The words a drain handed over, in the order it did.
    std::vector<uint32_t> Drain(CEventQueue::Deadline deadline = kNoDeadline,
                                size_t limit = SIZE_MAX) {
        std::vector<uint32_t> words;
        remain = queue.Drain([&](const EventRecord& r) { words.push_back(r.eventWord); }, deadline,
                             limit);
        return words;
    }
    void PushRange(uint32_t from, uint32_t to) {
        for (uint32_t i = from; i < to; ++i) {
            queue.Push(Event(i));
        }
    }
    static std::vector<uint32_t> Range(uint32_t from, uint32_t to) {
        std::vector<uint32_t> words;
        for (uint32_t i = from; i < to; ++i) {
            words.push_back(i);
        }
        return words;
    }

    std::atomic<int> wakes{0};
    CEventQueue queue{[this] { ++wakes; }};
    bool remain = false;
};

TEST_F(EventQueueTest, OneWakePerBurst) {
    queue.Push(Event(1));
    queue.Push(Event(2));
    queue.Push(Event(3));
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(queue.Size(), 3u);

    EXPECT_EQ(Drain(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_FALSE(remain);
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_EQ(wakes, 1) << "an emptied queue asks for no wake-up";

    // Drained: the next event starts a new burst.
    queue.Push(Event(4));
    EXPECT_EQ(wakes, 2);
}

TEST_F(EventQueueTest, ClearDropsEventsAndRearmsTheWake) {
    queue.Push(Event(1));
    queue.Clear();
    EXPECT_TRUE(Drain().empty());
    queue.Push(Event(2));
    EXPECT_EQ(wakes, 2);
    ASSERT_EQ(queue.Size(), 1u);
    EXPECT_EQ(Drain(), (std::vector<uint32_t>{2}));
}

// A burst larger than a slice: each slice hands over the oldest records and asks for the
// next wake-up, until the last one empties the queue; nothing is lost or reordered, and
// events pushed between slices join the end without a wake-up of their own.
TEST_F(EventQueueTest, SlicesTakeTheOldestAndAskForTheNextWake) {
    constexpr auto kBatch = static_cast<uint32_t>(CEventQueue::kBatch);
    PushRange(0, 2 * kBatch + 5);
    ASSERT_EQ(wakes, 1);

    EXPECT_EQ(Drain(kPassed), Range(0, kBatch));
    EXPECT_TRUE(remain);
    EXPECT_EQ(wakes, 2);

    PushRange(2 * kBatch + 5, 2 * kBatch + 9);
    EXPECT_EQ(wakes, 2) << "the slice's own wake-up is pending";

    EXPECT_EQ(Drain(kPassed), Range(kBatch, 2 * kBatch));
    EXPECT_TRUE(remain);
    EXPECT_EQ(wakes, 3);
    EXPECT_EQ(Drain(kPassed), Range(2 * kBatch, 2 * kBatch + 9));
    EXPECT_FALSE(remain);
    EXPECT_EQ(wakes, 3);

    queue.Push(Event(7));
    EXPECT_EQ(wakes, 4);
}

TEST_F(EventQueueTest, ALimitLeavesTheRestQueuedAndAsksForAWake) {
    PushRange(0, 10);
    EXPECT_EQ(Drain(kNoDeadline, 4), Range(0, 4));
    EXPECT_TRUE(remain);
    EXPECT_EQ(wakes, 2);
    EXPECT_EQ(Drain(), Range(4, 10));
}

// The card's thread pushes while the window's thread drains one batch per wake-up, as its
// event loop would: a wake-up is never missing while events are queued, and every event
// arrives once, in order. Run under ThreadSanitizer as well.
TEST_F(EventQueueTest, EventsFromAnotherThreadArriveInOrderAcrossSlices) {
    constexpr uint32_t kCount = 20000;
    std::atomic<bool> pushed{false};
    std::thread card([this, &pushed] {
        PushRange(0, kCount);
        pushed = true;
    });
    std::vector<uint32_t> seen;
    int handled = 0; // wake-ups answered
    bool stalled = false;
    while (seen.size() < kCount && !stalled) {
        const bool allPushed = pushed; // read first: every wake-up of the pushes is counted
        if (wakes > handled) {
            handled = wakes;
            for (uint32_t w : Drain(kPassed)) {
                seen.push_back(w);
            }
        } else if (allPushed) {
            stalled = true; // events queued, or missing, with no wake-up to come
        } else {
            std::this_thread::yield();
        }
    }
    card.join();
    EXPECT_FALSE(stalled) << seen.size() << " events seen, " << queue.Size() << " queued";
    EXPECT_EQ(seen, Range(0, kCount));
}

// The storage gives its chunks back as they are drained, keeping one, and keeps arrival
// order across chunk boundaries.
TEST(RecordChunks, GivesChunksBackAsTheyDrain) {
    constexpr size_t kPerChunk = CRecordChunks::kRecordsPerChunk;
    CRecordChunks chunks;
    EXPECT_EQ(chunks.Chunks(), 0u);
    for (uint32_t i = 0; i < 5 * kPerChunk + 3; ++i) {
        chunks.Push(Event(i));
    }
    EXPECT_EQ(chunks.Chunks(), 6u);
    for (uint32_t i = 0; i < 3 * kPerChunk; ++i) {
        ASSERT_EQ(chunks.Pop().eventWord, i);
    }
    EXPECT_EQ(chunks.Chunks(), 3u) << "the drained chunks are gone";
    for (uint32_t i = 3 * kPerChunk; i < 5 * kPerChunk + 3; ++i) {
        ASSERT_EQ(chunks.Pop().eventWord, i);
    }
    EXPECT_TRUE(chunks.Empty());
    EXPECT_EQ(chunks.Chunks(), 1u);

    // The kept chunk is used from its start again; a payload travels with its record.
    EventRecord withPayload = Event(9);
    withPayload.payload = {1, 2, 3};
    chunks.Push(std::move(withPayload));
    EXPECT_EQ(chunks.Chunks(), 1u);
    EXPECT_EQ(chunks.Pop().payload, (std::vector<uint8_t>{1, 2, 3}));

    for (uint32_t i = 0; i < 2 * kPerChunk; ++i) {
        chunks.Push(Event(i));
    }
    chunks.Clear();
    EXPECT_EQ(chunks.Size(), 0u);
    EXPECT_EQ(chunks.Chunks(), 1u);
}

} // namespace
