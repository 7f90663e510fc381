// SDL_image, opened the first time a PNG is decoded or written rather than linked into the
// module: the window draws the atlas the build decoded and needs no PNG decoder at all, while
// SDL_image's codec libraries (TIFF, WebP, JPEG and theirs) would otherwise load with the module
// on the way to the first frame. The headless shots and `--validate` open it when they start.
#pragma once

#include <SDL_image.h>

#include <string>

namespace host {

struct ImageLibrary {
    decltype(&IMG_LoadTyped_RW) loadTyped;
    decltype(&IMG_SavePNG) savePng;

    // Opens the library once (from any thread), with PNG support started; null with the reason
    // when it cannot.
    static const ImageLibrary* open(std::string& problem);
};

} // namespace host
