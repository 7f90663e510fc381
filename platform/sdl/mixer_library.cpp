/*
 * Fills a table of SDL_mixer function pointers by looking each one up by its exported name, so
 * that callers reach the library through the table. Opening it, doing so once only and keeping the
 * failure text are left to openLibraryOnce.
 */
#include "platform/sdl/mixer_library.hpp"

#include "platform/sdl/runtime_library.hpp"

namespace host {

const MixerLibrary* MixerLibrary::open(std::string& problem) {
    const char* name = "libSDL2_mixer-2.0.so.0";
    return openLibraryOnce<MixerLibrary>(
        name,
        [name](void* handle, MixerLibrary& l) -> std::string {
            // The chain stops at the first name not found, and one miss rejects the whole table,
            // so a caller given a non-null table can use each pointer in it without a check.
            bool all = bindFunction(handle, "Mix_OpenAudio", l.openAudio) &&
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
            return all ? "" : std::string(name) + " lacks a function the game uses";
        },
        problem);
}

} // namespace host
