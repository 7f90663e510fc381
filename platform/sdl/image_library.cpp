#include "platform/sdl/image_library.hpp"

#include "platform/sdl/runtime_library.hpp"

#include <mutex>

namespace host {

const ImageLibrary* ImageLibrary::open(std::string& problem) {
    static ImageLibrary library;
    static std::string failure;
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        void* handle = openRuntimeLibrary("libSDL2_image-2.0.so.0", failure);
        if (!handle) return;
        decltype(&IMG_Init) init = nullptr;
        if (!bindFunction(handle, "IMG_Init", init) ||
            !bindFunction(handle, "IMG_LoadTyped_RW", library.loadTyped) ||
            !bindFunction(handle, "IMG_SavePNG", library.savePng)) {
            failure = "libSDL2_image-2.0.so.0 lacks a function the game uses";
            return;
        }
        if ((init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            failure = std::string("SDL_image: ") + SDL_GetError();
            return;
        }
        ok = true;
    });
    if (!ok) problem = failure;
    return ok ? &library : nullptr;
}

} // namespace host
