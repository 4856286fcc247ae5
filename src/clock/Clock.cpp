#include "clock/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <map>
#include <mutex>

namespace {

struct VirtualTimer {
    int64_t period;
    int64_t due;
    std::function<void()> fire;
};

struct ClockState {
    std::mutex mutex;
    bool isVirtual = false;
    std::atomic<bool> virtualOn{false}; // isVirtual, for a look without the mutex
    int64_t monotonic = 0;              // virtual monotonic ms
    int64_t localEpoch = 0;             // virtual local wall clock, ms from 1970-01-01 00:00 local
    CClock::TimerId nextId = 1;
    std::map<CClock::TimerId, VirtualTimer> timers; // ids grow, so ties fire in creation order
};

ClockState& State() {
    static ClockState state;
    return state;
}

int64_t RealMonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The virtual wall clock is kept as a count of milliseconds on a calendar without a time
// zone, so advancing it carries into minutes, days and months the way a clock does.
int64_t ToEpochMs(const LocalTime& t) {
    using namespace std::chrono;
    const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                        std::chrono::day{static_cast<unsigned>(t.day)}};
    const int64_t days = day.time_since_epoch().count();
    return ((days * 24 + t.hour) * 60 + t.minute) * 60000LL + t.second * 1000LL + t.millisecond;
}

LocalTime FromEpochMs(int64_t ms) {
    using namespace std::chrono;
    int64_t days = ms / 86400000;
    int64_t rest = ms % 86400000;
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    LocalTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

int64_t RealWallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalTime RealLocal(int64_t ms) {
    const int64_t floorSeconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
    const auto seconds = static_cast<std::time_t>(floorSeconds);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.millisecond = static_cast<int>(ms - floorSeconds * 1000);
    return t;
}

LocalTime RealNow() {
    return RealLocal(RealWallMs());
}

} // namespace

LocalTime CClock::Now() {
    return LocalOf(ReadWall());
}

WallReading CClock::ReadWall() {
    ClockState& s = State();
    if (!s.virtualOn.load(std::memory_order_acquire)) {
        return {RealWallMs(), false};
    }
    std::lock_guard lock(s.mutex);
    return s.isVirtual ? WallReading{s.localEpoch, true} : WallReading{RealWallMs(), false};
}

LocalTime CClock::LocalOf(const WallReading& reading) {
    return reading.isVirtual ? FromEpochMs(reading.ms) : RealLocal(reading.ms);
}

int64_t CClock::MonotonicMs() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.isVirtual ? s.monotonic : RealMonotonicMs();
}

void CClock::UseVirtual(bool on) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (on && !s.isVirtual) {
        // Virtual time starts where real time stands, so readings stay plausible.
        s.monotonic = RealMonotonicMs();
        s.localEpoch = ToEpochMs(RealNow());
    }
    s.isVirtual = on;
    s.virtualOn.store(on, std::memory_order_release);
}

bool CClock::IsVirtual() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.isVirtual;
}

void CClock::SetVirtualLocal(const LocalTime& t) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.isVirtual) {
        s.localEpoch = ToEpochMs(t);
    }
}

void CClock::Advance(int64_t ms) {
    ClockState& s = State();
    std::unique_lock lock(s.mutex);
    if (!s.isVirtual || ms < 0) {
        return;
    }
    const int64_t target = s.monotonic + ms;
    for (;;) {
        auto next = s.timers.end();
        for (auto it = s.timers.begin(); it != s.timers.end(); ++it) {
            if (it->second.due <= target &&
                (next == s.timers.end() || it->second.due < next->second.due)) {
                next = it;
            }
        }
        if (next == s.timers.end()) {
            break;
        }
        s.localEpoch += next->second.due - s.monotonic;
        s.monotonic = next->second.due;
        next->second.due += next->second.period;
        // The timer may kill itself or others, or add new ones, while it runs.
        std::function<void()> fire = next->second.fire;
        lock.unlock();
        fire();
        lock.lock();
    }
    s.localEpoch += target - s.monotonic;
    s.monotonic = target;
}

CClock::TimerId CClock::AddTimer(int64_t periodMs, std::function<void()> fire) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    const int64_t period = periodMs > 0 ? periodMs : 1;
    const TimerId id = s.nextId++;
    const int64_t now = s.isVirtual ? s.monotonic : RealMonotonicMs();
    s.timers.emplace(id, VirtualTimer{period, now + period, std::move(fire)});
    return id;
}

void CClock::RemoveTimer(TimerId id) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.timers.erase(id);
}
