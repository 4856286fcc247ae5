/*
 * Gets local time as shifted epoch seconds and formats such seconds as a stamp.
 */
#include "card/WallClock.h"

#include <cstdio>
#include <ctime>

namespace sim {

int64_t LocalSecondsNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset is in seconds east of UTC: two hours ahead adds 7200.
    return static_cast<int64_t>(now) + local.tm_gmtoff;
}

std::string StampMMDDhhmm(int64_t localSeconds) {
    const std::time_t t = static_cast<std::time_t>(localSeconds);
    std::tm f{};
    gmtime_r(&t, &f);
    char text[16];
    // Months count from 0 in tm.
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d", (f.tm_mon + 1) % 100, f.tm_mday % 100,
                  f.tm_hour % 100, f.tm_min % 100);
    return text;
}

} // namespace sim
