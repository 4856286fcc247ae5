#include "libs/SignalLibraries.h"
#include "libs/StandIn.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include <dlfcn.h>

namespace sim {

namespace {

// Every stand-in, linked in as each is constructed (before main, and before any card opens).
constinit CStandInSymbol* g_standIns = nullptr;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "probix: %s\n", why.c_str());
    std::_Exit(2);
}

std::string ModulePath() {
    // Beside the card library, where it is built and where it is installed.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&LoadSignalLibraries), &info) == 0 ||
        info.dli_fname == nullptr) {
        return PROBIX_SIGNAL_LIBRARIES_MODULE;
    }
    const std::string self = info.dli_fname;
    // "/opt/x/card.so" gives "/opt/x/" before the module's name; a path without a slash adds
    // nothing.
    const auto slash = self.rfind('/');
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) +
           PROBIX_SIGNAL_LIBRARIES_MODULE;
}

} // namespace

// Constructors in other files may run before this file's own; the list head is
// constant-initialised, so it is already null for the first of them.
CStandInSymbol::CStandInSymbol(const char* name) : m_name(name), m_next(g_standIns) {
    g_standIns = this;
}

void* CStandInSymbol::Resolve() {
    LoadSignalLibraries();
    return m_address.load(std::memory_order_acquire);
}

void LoadSignalLibrariesNow() {
    const std::string path = ModulePath();
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        Fail(std::string("the simulated card cannot load its signal libraries: ") + ::dlerror());
    }
    for (CStandInSymbol* s = g_standIns; s != nullptr; s = s->m_next) {
        void* address = ::dlsym(module, s->m_name);
        if (address == nullptr) {
            Fail(std::string("the simulated card's signal libraries lack ") + s->m_name);
        }
        s->m_address.store(address, std::memory_order_release);
    }
}

void LoadSignalLibraries() {
    static std::once_flag once;
    std::call_once(once, LoadSignalLibrariesNow);
}

} // namespace sim
