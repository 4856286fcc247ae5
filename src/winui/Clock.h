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

class CClock {
public:
    static LocalTime Now(); // the local wall clock (GetLocalTime)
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
