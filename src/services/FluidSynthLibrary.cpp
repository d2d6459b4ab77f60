#include "services/FluidSynthLibrary.h"

#include <dlfcn.h>

#include <initializer_list>

namespace qingwu {

namespace {

FluidSynthLibrary* open() {
    void* handle = nullptr;
    for (const char* name : {"libfluidsynth.so.3", "libfluidsynth.so"}) {
        handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle) break;
    }
    if (!handle) return nullptr;
    static FluidSynthLibrary library;
    bool complete = true;
#define QINGWU_FLUIDSYNTH_RESOLVE(name)                                                    \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));         \
    complete = complete && library.name != nullptr;
    QINGWU_FLUIDSYNTH_FUNCTIONS(QINGWU_FLUIDSYNTH_RESOLVE)
#undef QINGWU_FLUIDSYNTH_RESOLVE
    // The handle stays open for the life of the program: players may render until the end.
    return complete ? &library : nullptr;
}

}  // namespace

const FluidSynthLibrary* FluidSynthLibrary::load() {
    static FluidSynthLibrary* const library = open();
    return library;
}

}  // namespace qingwu
