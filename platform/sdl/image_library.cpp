/*
 * Fills the table of SDL_image functions by looking them up in the shared library at run time; the
 * text the binder returns is the reason for a failure, and empty text means success.
 */
#include "platform/sdl/image_library.hpp"

#include "platform/sdl/runtime_library.hpp"

namespace host {

const ImageLibrary* ImageLibrary::open(std::string& problem) {
    const char* name = "libSDL2_image-2.0.so.0";
    return openLibraryOnce<ImageLibrary>(
        name,
        [name](void* handle, ImageLibrary& l) -> std::string {
            decltype(&IMG_Init) init = nullptr;
            if (!bindFunction(handle, "IMG_Init", init) ||
                !bindFunction(handle, "IMG_LoadTyped_RW", l.loadTyped) ||
                !bindFunction(handle, "IMG_SavePNG", l.savePng))
                return std::string(name) + " lacks a function the game uses";
            // IMG_Init returns the formats it has started, so the PNG bit itself is tested.
            if ((init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
                return std::string("SDL_image: ") + SDL_GetError();
            return "";
        },
        problem);
}

} // namespace host
