// A check with a deadline: tried at once and after every block until it holds or its time is
// up, with exactly the blocks that fit before the deadline.
#include "script/core/CheckPoll.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PollCase {
    const char* name;
    int64_t within;
    int holdsAt;                // the try (1 the first) from which the check holds; 0 never
    int64_t slowBy;             // ms that each step overruns, as the wall clock may
    int64_t waited;             // ms passed before the last try
    std::vector<int64_t> steps; // what it asked to pass, in order
    bool passed;
};

void PrintTo(const PollCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckPollTest : public testing::TestWithParam<PollCase> {};

TEST_P(CheckPollTest, TriesAfterEveryBlockUpToTheDeadline) {
    const PollCase& c = GetParam();
    int tries = 0;
    std::vector<int64_t> steps;
    CheckTry last;
    int64_t waited = -1;
    ASSERT_TRUE(PollCheck(
        c.within, 20,
        [&](CheckTry* attempt) {
            ++tries;
            attempt->passed = c.holdsAt != 0 && tries >= c.holdsAt;
            attempt->expected = "ringing";
            attempt->got = "seen at try " + std::to_string(tries);
            return true;
        },
        [&](int64_t step) {
            steps.push_back(step);
            return step + c.slowBy;
        },
        &last, &waited));
    EXPECT_EQ(last.passed, c.passed);
    EXPECT_EQ(last.got, "seen at try " + std::to_string(tries)); // the last try, not the first
    EXPECT_EQ(waited, c.waited);
    EXPECT_EQ(steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckPollTest,
    testing::Values(PollCase{"holdsAtOnce", 1000, 1, 0, 0, {}, true},
                    PollCase{"holdsAtTheThirdBlock", 1000, 4, 0, 60, {20, 20, 20}, true},
                    PollCase{"neverHolds", 60, 0, 0, 60, {20, 20, 20}, false},
                    PollCase{"lastStepShorter", 50, 0, 0, 50, {20, 20, 10}, false},
                    PollCase{"holdsAtTheDeadline", 40, 3, 0, 40, {20, 20}, true},
                    PollCase{"noTimeAtAll", 0, 0, 0, 0, {}, false},
                    PollCase{"slowClock", 60, 0, 15, 70, {20, 20}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckPollTest, AScriptErrorEndsThePoll) {
    int tries = 0;
    int advances = 0;
    CheckTry last;
    int64_t waited = 0;
    EXPECT_FALSE(PollCheck(
        1000, 20, [&](CheckTry*) { return ++tries < 2; },
        [&](int64_t step) {
            ++advances;
            return step;
        },
        &last, &waited));
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(advances, 1);
}

} // namespace
