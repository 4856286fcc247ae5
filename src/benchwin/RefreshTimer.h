// The bench window's refresh: a QTimer in real time, the clock's virtual timer in virtual time,
// so that a script's wait refreshes the window as the same span of real time would.
#pragma once

#include "clock/Clock.h"

#include <functional>

class QObject;
class QTimer;

class CRefreshTimer {
public:
    CRefreshTimer(QObject* owner, int periodMs, std::function<void()> tick);
    ~CRefreshTimer();
    CRefreshTimer(const CRefreshTimer&) = delete;
    CRefreshTimer& operator=(const CRefreshTimer&) = delete;

private:
    QTimer* m_real = nullptr; // owned by the owner
    CClock::TimerId m_virtual = 0;
};
