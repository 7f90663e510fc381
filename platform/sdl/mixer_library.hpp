// SDL_mixer, opened when the sound starts rather than linked into the module: with the codec
// libraries it brings along (a MIDI synthesiser the game never uses among them) it takes about
// 15-20 ms to load, which would otherwise stand between the launch and the first frame. The
// sound's own thread opens it while the window and the content come up.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace host {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV_RW) loadWav;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;

    // Opens the library once (from any thread); null with the reason when it cannot.
    static const MixerLibrary* open(std::string& problem);
};

} // namespace host
