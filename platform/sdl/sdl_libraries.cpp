#include "platform/sdl/sdl_libraries.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace host {

SdlLibraries::SdlLibraries(Uint32 subsystems) {
    if (SDL_Init(subsystems) != 0) {
        error_ = std::string("SDL: ") + SDL_GetError();
        return;
    }
    sdl_ = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error_ = std::string("SDL_image: ") + IMG_GetError();
        return;
    }
    image_ = true;
    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
}

SdlLibraries::~SdlLibraries() {
    if (ttf_) TTF_Quit();
    if (image_) IMG_Quit();
    if (sdl_) SDL_Quit();
}

} // namespace host
