#include "libs/SignalLibraries.h"
#include "libs/StandIn.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include <dlfcn.h>

namespace {

void* g_module = nullptr;

std::string ModulePath() {
    // Beside the card library, where it is built and where it is installed.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&sim::LoadSignalLibraries), &info) == 0 ||
        info.dli_fname == nullptr) {
        return PROBIX_SIGNAL_LIBRARIES_MODULE;
    }
    const std::string self = info.dli_fname;
    const auto slash = self.rfind('/');
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) +
           PROBIX_SIGNAL_LIBRARIES_MODULE;
}

void Load() {
    const std::string path = ModulePath();
    g_module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (g_module == nullptr) {
        std::fprintf(stderr, "probix: the simulated card cannot load its signal libraries: %s\n",
                     ::dlerror());
        std::_Exit(2);
    }
}

} // namespace

namespace sim {

void LoadSignalLibraries() {
    static std::once_flag once;
    std::call_once(once, Load);
}

void* SignalLibrarySymbol(const char* name) {
    LoadSignalLibraries();
    void* symbol = ::dlsym(g_module, name);
    if (symbol == nullptr) {
        std::fprintf(stderr, "probix: the simulated card's signal libraries lack %s\n", name);
        std::_Exit(2);
    }
    return symbol;
}

} // namespace sim
