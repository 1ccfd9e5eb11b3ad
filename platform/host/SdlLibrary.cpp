/*
 * Opens the SDL2 shared library at run time, once, inside a function-local static, and resolves
 * each function on the list by its SDL_ name. loadSdl reports the first failure. sdl hands out the
 * table of function pointers.
 */
#include "platform/host/SdlLibrary.h"

#include <dlfcn.h>

namespace platform {

namespace {

struct Loaded {
    SdlFunctions functions;
    std::string error;  // empty when every function was found
};

const Loaded& loaded()
{
    // The lambda runs on the first call only. A failed load is remembered, and later calls return
    // the same error without trying again.
    static const Loaded library = [] {
        Loaded made;
        void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* reason = dlerror();
            made.error = std::string("cannot load SDL2: ") + (reason ? reason : "unknown error");
            return made;
        }
// For each listed name X this looks up "SDL_X". Only the first missing name is kept in the error,
// and the other fields stay as found or null.
#define MORAVI_SDL_FIND(name)                                                                                          \
    made.functions.name = reinterpret_cast<decltype(made.functions.name)>(dlsym(handle, "SDL_" #name));                \
    if (!made.functions.name && made.error.empty())                                                                    \
        made.error = "SDL2 has no SDL_" #name;
        MORAVI_SDL_FUNCTIONS(MORAVI_SDL_FIND)
#undef MORAVI_SDL_FIND
        return made;  // the library stays open for the rest of the run
    }();
    return library;
}

}  // namespace

bool loadSdl(std::string& error)
{
    if (!loaded().error.empty()) {
        error = loaded().error;
        return false;
    }
    return true;
}

const SdlFunctions& sdl()
{
    return loaded().functions;
}

}  // namespace platform
