#include "card/EventQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

EventRecord Event(uint32_t word) {
    EventRecord r;
    r.eventWord = word;
    return r;
}

class EventQueueTest : public ::testing::Test {
protected:
    std::atomic<int> wakes{0};
    CEventQueue queue{[this] { ++wakes; }};
};

TEST_F(EventQueueTest, OneWakePerBurst) {
    queue.Push(Event(1));
    queue.Push(Event(2));
    queue.Push(Event(3));
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(queue.Size(), 3u);

    const auto taken = queue.TakeAll();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].eventWord, 1u);
    EXPECT_EQ(taken[2].eventWord, 3u);
    EXPECT_EQ(queue.Size(), 0u);

    // Drained: the next event starts a new burst.
    queue.Push(Event(4));
    EXPECT_EQ(wakes, 2);
}

TEST_F(EventQueueTest, ClearDropsEventsAndRearmsTheWake) {
    queue.Push(Event(1));
    queue.Clear();
    EXPECT_TRUE(queue.TakeAll().empty());
    queue.Push(Event(2));
    EXPECT_EQ(wakes, 2);
    ASSERT_EQ(queue.Size(), 1u);
    EXPECT_EQ(queue.TakeAll()[0].eventWord, 2u);
}

TEST_F(EventQueueTest, EventsFromAnotherThreadArriveInOrder) {
    constexpr uint32_t kCount = 20000;
    std::thread card([this] {
        for (uint32_t i = 0; i < kCount; ++i) {
            queue.Push(Event(i));
        }
    });
    std::vector<uint32_t> seen;
    while (seen.size() < kCount) {
        for (const auto& r : queue.TakeAll()) {
            seen.push_back(r.eventWord);
        }
    }
    card.join();
    for (uint32_t i = 0; i < kCount; ++i) {
        ASSERT_EQ(seen[i], i);
    }
}

} // namespace
