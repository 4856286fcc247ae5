// The window's side of the bridge's reclamation: Wait returns at once while the card's thread
// is outside the relay, and not before the call in progress has ended, with either barrier.
#include "bridge/core/GracePeriod.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <pthread.h>
#include <time.h>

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
    std::atomic<bool> calling{false};
    std::atomic<bool> waited{false};
    std::thread window([&] {
        calling = true;
        grace.Wait();
        waited = true;
    });
    while (!calling) {
        std::this_thread::yield();
    }
    // The waiting thread is provably in Wait once it has run for a while of its own time since
    // the call, however busy the host: a Wait that returns at once would have said so by then.
    clockid_t clock{};
    ASSERT_EQ(pthread_getcpuclockid(window.native_handle(), &clock), 0);
    const auto cpu = [clock] {
        timespec t{};
        return clock_gettime(clock, &t) == 0
                   ? std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec)
                   : std::chrono::nanoseconds::max();
    };
    const auto called = cpu();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!waited && cpu() - called < std::chrono::milliseconds(20) &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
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
