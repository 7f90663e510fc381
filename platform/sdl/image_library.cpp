#include "platform/sdl/image_library.hpp"

#include <dlfcn.h>

#include <mutex>

namespace host {

namespace {

// The library's run-time name, as its Debian package installs it (a fixed name, never a path
// from outside).
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";

template <class F> bool bindImage(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}

} // namespace

const ImageLibrary* ImageLibrary::open(std::string& problem) {
    static ImageLibrary library;
    static std::string failure;
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        void* handle = dlopen(kImageLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            failure =
                std::string("cannot load ") + kImageLibrary + ": " + (why ? why : "unknown reason");
            return;
        }
        decltype(&IMG_Init) init = nullptr;
        if (!bindImage(handle, "IMG_Init", init) ||
            !bindImage(handle, "IMG_LoadTyped_RW", library.loadTyped) ||
            !bindImage(handle, "IMG_SavePNG", library.savePng)) {
            failure = std::string(kImageLibrary) + " lacks a function the game uses";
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
