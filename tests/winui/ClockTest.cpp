/*
 * Checks the clock in its two modes. In virtual mode time stands still until Advance moves it, and
 * Advance runs the timers that fall due on the way, in order of time, before it returns. The
 * fixture turns that mode on for one test and off again afterwards, since the mode is shared by
 * the whole process; the last test reads the real clock without the fixture.
 */
#include "clock/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class VirtualClock : public ::testing::Test {
protected:
    void SetUp() override { CClock::UseVirtual(true); }
    void TearDown() override {
        // The callbacks hold references to locals of a test body that has already returned, so the
        // timers go before the clock turns real. An id that a callback has removed is removed a
        // second time here.
        for (auto id : m_timers) {
            CClock::RemoveTimer(id);
        }
        CClock::UseVirtual(false);
    }
    CClock::TimerId Add(int64_t period, std::function<void()> fire) {
        m_timers.push_back(CClock::AddTimer(period, std::move(fire)));
        return m_timers.back();
    }
    std::vector<CClock::TimerId> m_timers;
};

} // namespace

TEST_F(VirtualClock, TimerFiresOncePerPeriodFromItsCreation) {
    int fired = 0;
    Add(1000, [&] { ++fired; });
    CClock::Advance(999);
    EXPECT_EQ(fired, 0);
    CClock::Advance(1);
    EXPECT_EQ(fired, 1);
    // From 1000 to 3000 the timer falls due at 2000 and at 3000, which makes three in all.
    CClock::Advance(2000);
    EXPECT_EQ(fired, 3);
}

TEST_F(VirtualClock, AdvanceOfTwoPeriodsFiresExactlyTwice) {
    int fired = 0;
    Add(1000, [&] { ++fired; });
    CClock::Advance(2000);
    EXPECT_EQ(fired, 2);
}

TEST_F(VirtualClock, DueTimersFireInTimeOrderWithTheClockAtTheirTime) {
    std::vector<std::string> order;
    const int64_t start = CClock::MonotonicMs();
    Add(300, [&] { order.push_back("a@" + std::to_string(CClock::MonotonicMs() - start)); });
    Add(200, [&] { order.push_back("b@" + std::to_string(CClock::MonotonicMs() - start)); });
    CClock::Advance(650);
    // At 600 both are due and a goes first: it was added first and last fired at 300, b at 400.
    // The 50 ms left over fire nothing, yet the clock ends at 650.
    EXPECT_EQ(order, (std::vector<std::string>{"b@200", "a@300", "b@400", "a@600", "b@600"}));
    EXPECT_EQ(CClock::MonotonicMs() - start, 650);
}

TEST_F(VirtualClock, TimerRemovedByAnotherDoesNotFire) {
    int fired = 0;
    CClock::TimerId later = 0;
    // Captured by reference, because the id is known only after the next Add.
    Add(100, [&] { CClock::RemoveTimer(later); });
    later = Add(150, [&] { ++fired; });
    CClock::Advance(1000);
    EXPECT_EQ(fired, 0);
}

TEST_F(VirtualClock, TimerThatRemovesItselfStops) {
    int fired = 0;
    CClock::TimerId self = 0;
    self = Add(100, [&] {
        ++fired;
        CClock::RemoveTimer(self);
    });
    CClock::Advance(1000);
    EXPECT_EQ(fired, 1);
}

TEST_F(VirtualClock, LocalTimeCarriesAcrossMidnightAndMonthEnd) {
    CClock::SetVirtualLocal({2024, 2, 28, 23, 59, 59, 500});
    const int64_t before = CClock::MonotonicMs();
    CClock::Advance(24 * 3600 * 1000LL + 600);
    const LocalTime t = CClock::Now();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 3); // 2024 is a leap year: Feb 29 23:59:59.5 + 0.6 s
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.millisecond, 100);
    EXPECT_EQ(CClock::MonotonicMs() - before, 24 * 3600 * 1000LL + 600);
}

TEST_F(VirtualClock, SettingTheWallClockLeavesMonotonicTime) {
    const int64_t before = CClock::MonotonicMs();
    CClock::SetVirtualLocal({2030, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(CClock::MonotonicMs(), before);
    EXPECT_EQ(CClock::Now().year, 2030);
}

TEST_F(VirtualClock, StandsStillBetweenSteps) {
    const int64_t before = CClock::MonotonicMs();
    const LocalTime now = CClock::Now();
    EXPECT_EQ(CClock::MonotonicMs(), before);
    EXPECT_EQ(CClock::Now().second, now.second);
    EXPECT_EQ(CClock::Now().millisecond, now.millisecond);
}

TEST(RealClock, ReadsTheCalendar) {
    CClock::UseVirtual(false);
    const LocalTime t = CClock::Now();
    EXPECT_GE(t.year, 2024);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_LE(t.millisecond, 999);
    // Advancing real time is not possible: it is a no-op.
    const int64_t before = CClock::MonotonicMs();
    CClock::Advance(1000000);
    // Only the real time between the two readings may pass, far below the 1000 seconds asked for.
    EXPECT_LT(CClock::MonotonicMs() - before, 1000000);
}
