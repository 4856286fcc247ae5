#include "listenin/SoundModule.h"

#include <QtGlobal>

#include <dlfcn.h>

namespace {

ISoundModule* Load() {
    // Only on the program's run path: beside the card library where it is installed, beside
    // the program in the build. A folder named at build time could be anyone's on the host.
    void* module = ::dlopen("libprobix_sound.so", RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        qWarning("the listen-in has no sound output: %s", ::dlerror());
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
