#include "platform/sdl/mixer_library.hpp"

#include <dlfcn.h>

#include <mutex>

namespace host {

namespace {

// The library's run-time name, as its Debian package installs it (a fixed name, never a path
// from outside).
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

template <class F> bool bind(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}

} // namespace

const MixerLibrary* MixerLibrary::open(std::string& problem) {
    static MixerLibrary library;
    static std::string failure;
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            failure =
                std::string("cannot load ") + kLibrary + ": " + (why ? why : "unknown reason");
            return;
        }
        MixerLibrary& l = library;
        ok = bind(handle, "Mix_OpenAudio", l.openAudio) &&
             bind(handle, "Mix_CloseAudio", l.closeAudio) &&
             bind(handle, "Mix_AllocateChannels", l.allocateChannels) &&
             bind(handle, "Mix_LoadWAV_RW", l.loadWav) &&
             bind(handle, "Mix_FreeChunk", l.freeChunk) &&
             bind(handle, "Mix_PlayChannelTimed", l.playChannelTimed) &&
             bind(handle, "Mix_HaltChannel", l.haltChannel) &&
             bind(handle, "Mix_Volume", l.volume) && bind(handle, "Mix_Playing", l.playing) &&
             bind(handle, "Mix_Pause", l.pause) && bind(handle, "Mix_Resume", l.resume);
        if (!ok) failure = std::string(kLibrary) + " lacks a function the game uses";
    });
    if (!ok) problem = failure;
    return ok ? &library : nullptr;
}

} // namespace host
