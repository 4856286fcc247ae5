/*
 * Retries a check between waits that are cut to the time left: within 250 and block 100 ask for
 * 100, 100, then 50.
 */
#include "script/core/CheckPoll.h"

#include <algorithm>

bool PollCheck(int64_t within, int64_t block, const std::function<bool(CheckTry*)>& probe,
               const std::function<int64_t(int64_t step)>& advance, CheckTry* last,
               int64_t* waited) {
    *waited = 0;
    for (;;) {
        *last = CheckTry{};
        if (!probe(last)) {
            return false;
        }
        // Time is tested after the probe, so within 0 still gets one try.
        if (last->passed || *waited >= within) {
            return true;
        }
        *waited += advance(std::min(block, within - *waited));
    }
}
