// The window's side of the bridge's reclamation: Wait returns at once while the card's thread
// is outside the relay, and not before the call in progress has ended, with either barrier.
#include "bridge/core/GracePeriod.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class GracePeriod : public ::testing::TestWithParam<CardBarrier> {};

TEST_P(GracePeriod, WaitOutlastsTheCallInProgressOnly) {
    CGracePeriod grace(GetParam());
    grace.Wait(); // no call yet
    grace.Enter();
    grace.Leave();
    grace.Wait(); // a call that has ended

    std::atomic<bool> inside{false};
    std::atomic<bool> leave{false};
    std::thread card([&] {
        grace.Enter();
        inside = true;
        while (!leave) {
            std::this_thread::yield();
        }
        grace.Leave();
    });
    while (!inside) {
        std::this_thread::yield();
    }
    std::atomic<bool> waited{false};
    std::thread window([&] {
        grace.Wait();
        waited = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(waited.load()) << "Wait returned while the card's thread was inside";
    leave = true;
    window.join();
    card.join();
    EXPECT_TRUE(waited.load());
}

INSTANTIATE_TEST_SUITE_P(Barriers, GracePeriod,
                         ::testing::Values(CardBarrier::Sent, CardBarrier::Own),
                         [](const ::testing::TestParamInfo<CardBarrier>& info) {
                             return info.param == CardBarrier::Sent ? "Sent" : "Own";
                         });

} // namespace
