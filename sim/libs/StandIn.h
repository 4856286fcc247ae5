// Stand-ins for the signal libraries' functions inside the card library: each has the
// library's name and declaration (one that differs does not compile, the header being
// included first) and calls the real function, which the loading of the libraries looks up
// for every stand-in at once, so that no call on the card's thread waits on the loader.
// They are linked into the card library only and kept out of its exports.
#pragma once

#include <atomic>

namespace sim {

// One function of the signal libraries, looked up by name when they are loaded.
class CStandInSymbol {
public:
    explicit CStandInSymbol(const char* name);
    CStandInSymbol(const CStandInSymbol&) = delete;
    CStandInSymbol& operator=(const CStandInSymbol&) = delete;

    // The real function; loads the libraries first if no card has been opened yet.
    void* Get() {
        void* address = m_address.load(std::memory_order_acquire);
        return address != nullptr ? address : Resolve();
    }

private:
    friend void LoadSignalLibrariesNow();
    void* Resolve();

    const char* m_name;
    std::atomic<void*> m_address{nullptr};
    CStandInSymbol* m_next;
};

template <typename F> struct ResultOf;
template <typename R, typename... A> struct ResultOf<R (*)(A...)> { using Type = R; };

} // namespace sim

#define PROBIX_STAND_IN(name, params, args)                                                        \
    namespace {                                                                                    \
    sim::CStandInSymbol g_##name{#name};                                                           \
    }                                                                                              \
    extern "C" sim::ResultOf<decltype(&::name)>::Type name params {                                \
        return reinterpret_cast<decltype(&::name)>(g_##name.Get()) args;                           \
    }
