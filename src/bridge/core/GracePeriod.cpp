#include "bridge/core/GracePeriod.h"

#include <thread>

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

long Membarrier(int command) {
    return syscall(SYS_membarrier, command, 0, 0);
}

bool RegisterSentBarrier() {
    const long commands = Membarrier(MEMBARRIER_CMD_QUERY);
    if (commands < 0 || (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0) {
        return false;
    }
    return Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
}

} // namespace

CardBarrier CGracePeriod::Best() {
    static const bool sent = RegisterSentBarrier();
    return sent ? CardBarrier::Sent : CardBarrier::Own;
}

CGracePeriod::CGracePeriod(CardBarrier barrier)
    : m_sent(barrier == CardBarrier::Sent && Best() == CardBarrier::Sent) {}

void CGracePeriod::Wait() const {
    uint64_t seen = 0;
    if (m_sent) {
        // Every running thread of the process passes a full barrier before this returns: the
        // card's thread has either made its mark visible or will see what was unpublished. It
        // cannot fail once the process is registered, which Best() made sure of.
        Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED);
        seen = m_passes.load(std::memory_order_acquire);
    } else {
        // In the one order of seq_cst operations, this either follows the card's mark or
        // precedes its look at the bridge.
        seen = m_passes.fetch_add(0, std::memory_order_seq_cst);
    }
    if (seen % 2 == 0) {
        return;
    }
    while (m_passes.load(std::memory_order_acquire) == seen) {
        std::this_thread::yield();
    }
}
