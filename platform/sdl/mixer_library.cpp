#include "platform/sdl/mixer_library.hpp"

#include "platform/sdl/runtime_library.hpp"

#include <mutex>

namespace host {

const MixerLibrary* MixerLibrary::open(std::string& problem) {
    static MixerLibrary library;
    static std::string failure;
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        void* handle = openRuntimeLibrary("libSDL2_mixer-2.0.so.0", failure);
        if (!handle) return;
        MixerLibrary& l = library;
        ok = bindFunction(handle, "Mix_OpenAudio", l.openAudio) &&
             bindFunction(handle, "Mix_CloseAudio", l.closeAudio) &&
             bindFunction(handle, "Mix_AllocateChannels", l.allocateChannels) &&
             bindFunction(handle, "Mix_LoadWAV_RW", l.loadWav) &&
             bindFunction(handle, "Mix_FreeChunk", l.freeChunk) &&
             bindFunction(handle, "Mix_PlayChannelTimed", l.playChannelTimed) &&
             bindFunction(handle, "Mix_HaltChannel", l.haltChannel) &&
             bindFunction(handle, "Mix_Volume", l.volume) &&
             bindFunction(handle, "Mix_Playing", l.playing) &&
             bindFunction(handle, "Mix_Pause", l.pause) &&
             bindFunction(handle, "Mix_Resume", l.resume);
        if (!ok) failure = "libSDL2_mixer-2.0.so.0 lacks a function the game uses";
    });
    if (!ok) problem = failure;
    return ok ? &library : nullptr;
}

} // namespace host
