#include "listenin/SoundModule.h"

#include <QtGlobal>

#include <cstddef>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace {

constexpr const char* kModule = "libprobix_sound.so";

// The folders the loader searches for the program's own libraries, its run path among them.
std::vector<std::string> ProgramSearchPath() {
    void* program = ::dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size{};
    if (program == nullptr || ::dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) {
        return {};
    }
    std::vector<std::max_align_t> buffer(size.dls_size / sizeof(std::max_align_t) + 1);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    std::vector<std::string> folders;
    if (::dlinfo(program, RTLD_DI_SERINFOSIZE, info) == 0 &&
        ::dlinfo(program, RTLD_DI_SERINFO, info) == 0) {
        for (unsigned i = 0; i < info->dls_cnt; ++i) {
            folders.emplace_back(info->dls_serpath[i].dls_name);
        }
    }
    return folders;
}

void* Open() {
    // Only on the program's run path: beside the card library where it is installed, beside
    // the program in the build. A folder named at build time could be anyone's on the host.
    void* module = ::dlopen(kModule, RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) {
        return module;
    }
    const std::string why = ::dlerror();
    // A sanitizer's dlopen searches from its own library's run path, not the program's: the
    // same folders again, named.
    for (const std::string& folder : ProgramSearchPath()) {
        module = ::dlopen((folder + "/" + kModule).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module != nullptr) {
            return module;
        }
    }
    qWarning("the listen-in has no sound output: %s", why.c_str());
    return nullptr;
}

ISoundModule* Load() {
    void* module = Open();
    if (module == nullptr) {
        return nullptr;
    }
    void* entry = ::dlsym(module, PROBIX_SOUND_MODULE_ENTRY);
    if (entry == nullptr) {
        qWarning("the listen-in has no sound output: %s", ::dlerror());
        return nullptr;
    }
    return reinterpret_cast<SoundModuleEntry>(entry)();
}

} // namespace

ISoundModule* SoundModule() {
    static ISoundModule* const module = Load();
    return module;
}
