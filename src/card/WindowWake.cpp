/*
 * Carries a Signal from any thread to onWake on the thread that made the object. The eventfd's
 * counter gathers signals until the notifier finds it readable, and OnActivated empties it before
 * calling out.
 */
#include "card/WindowWake.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

CWindowWake::CWindowWake(std::function<void()> onWake) : m_onWake(std::move(onWake)) {
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    m_fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_fd < 0) {
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { OnActivated(); });
}

CWindowWake::~CWindowWake() {
    // The notifier must go before the descriptor it watches is closed.
    m_notifier.reset();
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void CWindowWake::Signal() {
    if (m_fd < 0) {
        return;
    }
    const uint64_t one = 1;
    // A full counter (never reached) or an interrupted call still leaves the fd readable.
    [[maybe_unused]] const ssize_t n = ::write(m_fd, &one, sizeof one);
}

void CWindowWake::OnActivated() {
    uint64_t count = 0;
    // Reading resets the counter: three Signals give one read of 3 and one onWake. A Signal during
    // onWake makes the fd readable again.
    [[maybe_unused]] const ssize_t n = ::read(m_fd, &count, sizeof count);
    m_onWake();
}
