#include "listenin/SoundModule.h"

#include <QtGlobal>

#include <dlfcn.h>

namespace {

ISoundModule* Load() {
    // Beside the card library where it is installed and beside the program in the build
    // (both on the program's run path), else where the build made it, for the tests.
    void* module = ::dlopen("libprobix_sound.so", RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        module = ::dlopen(PROBIX_SOUND_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    }
    void* entry = module != nullptr ? ::dlsym(module, PROBIX_SOUND_MODULE_ENTRY) : nullptr;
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
