// Stand-ins for the signal libraries' functions inside the card library: each has the
// library's name and declaration (one that differs does not compile, the header being
// included first); its first call looks the real function up, later calls go straight to it.
// They are linked into the card library only and kept out of its exports.
#pragma once

namespace sim {

// The real function of that name, from the loaded signal libraries; never null.
void* SignalLibrarySymbol(const char* name);

template <typename F> struct ResultOf;
template <typename R, typename... A> struct ResultOf<R (*)(A...)> { using Type = R; };

} // namespace sim

#define PROBIX_STAND_IN(name, params, args)                                                        \
    extern "C" sim::ResultOf<decltype(&::name)>::Type name params {                                \
        static const auto real =                                                                   \
            reinterpret_cast<decltype(&::name)>(sim::SignalLibrarySymbol(#name));                  \
        return real args;                                                                          \
    }
