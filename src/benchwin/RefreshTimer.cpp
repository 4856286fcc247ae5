/*
 * Picks its timer once, at construction: under virtual time the clock's own, removed by id in the
 * destructor, otherwise a QTimer parented to the owner.
 */
#include "benchwin/RefreshTimer.h"

#include <QTimer>

CRefreshTimer::CRefreshTimer(QObject* owner, int periodMs, std::function<void()> tick) {
    if (CClock::IsVirtual()) {
        m_virtual = CClock::AddTimer(periodMs, std::move(tick));
        return;
    }
    m_real = new QTimer(owner);
    m_real->setInterval(periodMs);
    QObject::connect(m_real, &QTimer::timeout, owner, std::move(tick));
    m_real->start();
}

CRefreshTimer::~CRefreshTimer() {
    if (m_virtual != 0) {
        CClock::RemoveTimer(m_virtual);
    }
}
