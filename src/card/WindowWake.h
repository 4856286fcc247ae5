// Wakes the window's thread from the card's without handing Qt anything across threads: the
// card's thread only writes to an eventfd, which a socket notifier made on the window's
// thread watches. A queued call posted from the card's thread would be made there and freed
// on the window's inside Qt, where ThreadSanitizer cannot see the hand-over.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

class CWindowWake {
public:
    // Made on the window's thread; onWake runs there, once per Signal or burst of them. Without
    // a Qt application there is nothing to wake: Signal then does nothing.
    explicit CWindowWake(std::function<void()> onWake);
    ~CWindowWake();
    CWindowWake(const CWindowWake&) = delete;
    CWindowWake& operator=(const CWindowWake&) = delete;

    // Any thread; a system call and nothing else.
    void Signal();

private:
    void OnActivated();

    int m_fd = -1;
    std::function<void()> m_onWake;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
