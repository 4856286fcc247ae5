// A check that may wait (`expect … within DURATION`): it is tried at once, then after every
// block of the card's clock, until it holds or the deadline has passed; what it saw last is
// its result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct CheckTry {
    bool passed = false;
    std::string expected; // in the shown form of reports
    std::string got;
};

// probe tries the check: false when it was a script error (already reported), which ends the
// poll. advance lets step ms pass (one block, or what is left to the deadline when that is
// less) and returns the ms that did pass (in real time, the wall clock's; never less than
// step). *last is the last try, *waited the ms that passed before it.
bool PollCheck(int64_t within, int64_t block, const std::function<bool(CheckTry*)>& probe,
               const std::function<int64_t(int64_t step)>& advance, CheckTry* last,
               int64_t* waited);
