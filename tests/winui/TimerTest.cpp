// Window timers in virtual time: delivered to OnTimer exactly when due, gone with the window.
#include "TestDialog.h"
#include "clock/Clock.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The clock mode is static and outlives the fixture. It is switched to virtual before the window
// exists and back after the window is gone, so that later tests get real time again.
class VirtualTimers : public ::testing::Test {
protected:
    void SetUp() override {
        CClock::UseVirtual(true);
        ASSERT_TRUE(m_dialog.Create());
    }
    void TearDown() override {
        m_dialog.DestroyWindow();
        CClock::UseVirtual(false);
    }
    // Keeps only entries that begin with "timer", so others such as "PostNcDestroy" do not disturb
    // the counts.
    std::vector<std::string> Timers() const {
        std::vector<std::string> picked;
        for (const auto& c : m_dialog.calls) {
            if (c.rfind("timer", 0) == 0) {
                picked.push_back(c);
            }
        }
        return picked;
    }
    CTestDialog m_dialog;
};

} // namespace

TEST_F(VirtualTimers, FiresOncePerPeriodOfVirtualTime) {
    EXPECT_EQ(m_dialog.SetTimer(1, 1000), 1u);
    CClock::Advance(999);
    EXPECT_TRUE(Timers().empty());
    // Moves from 999 to 2000 in one step; the ticks due at 1000 and 2000 both arrive, not merged
    // into one.
    CClock::Advance(1001);
    EXPECT_EQ(Timers(), (std::vector<std::string>{"timer 1", "timer 1"}));
}

TEST_F(VirtualTimers, TwoTimersInterleaveInTimeOrder) {
    m_dialog.SetTimer(1, 1000);
    m_dialog.SetTimer(2, 400);
    // Ticks fall due at 400, 800, 1000 and 1200, and a single step must deliver them in that
    // order.
    CClock::Advance(1200);
    EXPECT_EQ(Timers(), (std::vector<std::string>{"timer 2", "timer 2", "timer 1", "timer 2"}));
}

TEST_F(VirtualTimers, SettingAgainRestartsAndKillStops) {
    m_dialog.SetTimer(1, 1000);
    CClock::Advance(600);
    m_dialog.SetTimer(1, 1000); // replaces the first, counting from now
    // Now at 1200: the first timer would have fired at 1000, while the new one is due at 1600.
    CClock::Advance(600);
    EXPECT_TRUE(Timers().empty());
    CClock::Advance(400);
    EXPECT_EQ(Timers().size(), 1u);
    m_dialog.KillTimer(1);
    CClock::Advance(5000);
    EXPECT_EQ(Timers().size(), 1u);
}

TEST_F(VirtualTimers, TimersDieWithTheWindow) {
    m_dialog.SetTimer(1, 100);
    m_dialog.DestroyWindow();
    CClock::Advance(1000);
    EXPECT_TRUE(Timers().empty());
    EXPECT_EQ(m_dialog.SetTimer(1, 100), 0u) << "no window, no timer";
}

TEST(RealTimers, DeliveredThroughTheEventLoop) {
    CClock::UseVirtual(false);
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.SetTimer(7, 1);
    // Waits for events until the first tick arrives; no wall-clock assertion is made.
    for (int i = 0; i < 10000 && dialog.calls.empty(); ++i) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Stops the test if the loop ran out, since front() on an empty vector is undefined.
    ASSERT_FALSE(dialog.calls.empty());
    EXPECT_EQ(dialog.calls.front(), "timer 7");
    dialog.KillTimer(7);
}
