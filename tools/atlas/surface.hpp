/*
 * Gives SDL surfaces a single owner that frees them on scope exit, so code that throws halfway
 * does not leak them.
 */
#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace atlas {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A blank RGBA surface; transparent unless filled.
inline SurfacePtr makeSurface(int w, int h) {
    // SDL returns null on failure; throwing here means callers can use the result unchecked.
    SurfacePtr s{SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)};
    if (!s) throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
    return s;
}

} // namespace atlas
