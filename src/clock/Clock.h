// The one clock everything reads time from: real, or virtual for tests and scripts. In
// virtual time nothing happens between steps; Advance moves time exactly and fires the window
// timers that fall due, in order.
#pragma once

#include <cstdint>
#include <functional>

struct LocalTime {
    int year = 1970;
    int month = 1; // 1-12
    int day = 1;   // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The wall clock as one count: milliseconds from 1970-01-01, in UTC in real time and on the
// virtual calendar (which has no time zone) in virtual time.
struct WallReading {
    int64_t ms = 0;
    bool isVirtual = false;
};

class CClock {
public:
    static LocalTime Now(); // the local wall clock (GetLocalTime): LocalOf(ReadWall())
    // Cheaper than Now(): no calendar and, in real time, no lock.
    static WallReading ReadWall();
    static LocalTime LocalOf(const WallReading& reading);
    static int64_t MonotonicMs();

    static void UseVirtual(bool on);
    static bool IsVirtual();
    // Virtual time only: sets the local wall clock; monotonic time is not changed.
    static void SetVirtualLocal(const LocalTime& t);
    // Virtual time only: moves both clocks forward by ms, firing due timers in time order.
    static void Advance(int64_t ms);

    // Virtual timers (the dialog layer's SetTimer uses them in virtual time).
    using TimerId = uint64_t;
    static TimerId AddTimer(int64_t periodMs, std::function<void()> fire);
    static void RemoveTimer(TimerId id);
};
