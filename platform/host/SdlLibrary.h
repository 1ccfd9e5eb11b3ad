/*
 * One list of SDL function names is expanded twice: here into a struct of pointers typed from
 * SDL's own declarations, and in the loader into lookups by name. loadSdl must succeed before
 * sdl() is used, because a field whose lookup failed is left null.
 */
#pragma once
// SDL2, opened when the first window opens instead of being linked: with it come some 35
// libraries (sound, X11, Wayland, D-Bus and theirs) that every headless start would load
// and relocate for nothing. These are the SDL functions the window calls, found in the
// library by name; their types come from SDL's own header.
#include <SDL2/SDL.h>

#include <string>

namespace platform {

// Each entry is an SDL function's name without its "SDL_" prefix; getenv stands for SDL_getenv.
// Adding a function the window calls takes one line here, and both its field and its lookup follow
// from it.
#define MORAVI_SDL_FUNCTIONS(X)                                                                                        \
    X(CreateRenderer)                                                                                                  \
    X(CreateTexture)                                                                                                   \
    X(CreateWindow)                                                                                                    \
    X(DestroyRenderer)                                                                                                 \
    X(DestroyTexture)                                                                                                  \
    X(DestroyWindow)                                                                                                   \
    X(GetCurrentVideoDriver)                                                                                           \
    X(GetDisplayBounds)                                                                                                \
    X(GetDisplayUsableBounds)                                                                                          \
    X(GetError)                                                                                                        \
    X(GetMouseState)                                                                                                   \
    X(GetTicks)                                                                                                        \
    X(GetWindowSize)                                                                                                   \
    X(InitSubSystem)                                                                                                   \
    X(PollEvent)                                                                                                       \
    X(PushEvent)                                                                                                       \
    X(QueryTexture)                                                                                                    \
    X(Quit)                                                                                                            \
    X(RegisterEvents)                                                                                                  \
    X(RenderClear)                                                                                                     \
    X(RenderCopy)                                                                                                      \
    X(RenderPresent)                                                                                                   \
    X(SetHint)                                                                                                         \
    X(SetWindowTitle)                                                                                                  \
    X(StartTextInput)                                                                                                  \
    X(StopTextInput)                                                                                                   \
    X(UpdateTexture)                                                                                                   \
    X(WaitEvent)                                                                                                       \
    X(WaitEventTimeout)                                                                                                \
    X(getenv)

// One field per listed name, such as CreateWindow, each null until the loader fills it.
struct SdlFunctions {
// Taking decltype of the function's address gives the exact pointer type from SDL's header, so
// every call through the field is checked against SDL's declared signature.
#define MORAVI_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
    MORAVI_SDL_FUNCTIONS(MORAVI_SDL_POINTER)
#undef MORAVI_SDL_POINTER
};

// Opens SDL2 once; false, with the reason in `error`, when it or a function is missing.
bool loadSdl(std::string& error);
// The functions; only after loadSdl succeeded.
const SdlFunctions& sdl();

}  // namespace platform
