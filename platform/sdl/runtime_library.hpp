// A library the module opens when it first needs it instead of linking it (SDL_mixer, SDL_image):
// by its run-time name as its Debian package installs it (a fixed name, never a path from
// outside), its functions looked up by name.
#pragma once

#include <dlfcn.h>

#include <string>

namespace host {

// The library, or null with the reason in `failure`.
inline void* openRuntimeLibrary(const char* name, std::string& failure) {
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        failure = std::string("cannot load ") + name + ": " + (why ? why : "unknown reason");
    }
    return handle;
}

template <class F> bool bindFunction(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(handle, name));
    return out != nullptr;
}

} // namespace host
