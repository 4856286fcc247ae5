// A call on a hostile file run in a child process with an alarm and, outside the sanitizers,
// a cap on its address space: a hang or a runaway allocation ends the child alone, and the
// death-test machinery says how it ended.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace bounded {

constexpr unsigned kSeconds = 5;
// Room above what the process holds at the fork; every refusal must fit far below it.
constexpr unsigned long long kHeadroom = 256ull << 20;

inline void LimitThisProcess() {
    alarm(kSeconds);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The sanitizers' shadow memory already spans terabytes of address space.
    unsigned long long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit cap{};
    getrlimit(RLIMIT_AS, &cap);
    cap.rlim_cur = std::min<rlim_t>(
        cap.rlim_max, pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + kHeadroom);
    setrlimit(RLIMIT_AS, &cap);
#endif
}

} // namespace bounded

// The child exits with what `call` returns, which must be `code`.
#define ASSERT_BOUNDED_RESULT(call, code)                                                          \
    ASSERT_EXIT(                                                                                   \
        {                                                                                          \
            bounded::LimitThisProcess();                                                           \
            _exit(static_cast<int>(call));                                                         \
        },                                                                                         \
        ::testing::ExitedWithCode(code), "")
