/*
 * Starts SDL and then SDL_ttf, noting each success in its own flag so that the destructor stops
 * only what started, in reverse.
 */
#include "platform/sdl/sdl_libraries.hpp"

#include <SDL_ttf.h>

namespace host {

SdlLibraries::SdlLibraries(Uint32 subsystems) {
    if (SDL_Init(subsystems) != 0) {
        error_ = std::string("SDL: ") + SDL_GetError();
        return;
    }
    sdl_ = true;
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
}

SdlLibraries::~SdlLibraries() {
    if (ttf_) TTF_Quit();
    if (sdl_) SDL_Quit();
}

} // namespace host
