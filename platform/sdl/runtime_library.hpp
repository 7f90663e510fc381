// A library the module opens when it first needs it instead of linking it (SDL_mixer, SDL_image):
// by its run-time name as its Debian package installs it (a fixed name, never a path from
// outside), its functions looked up by name.
#pragma once

#include <dlfcn.h>

#include <mutex>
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

// The library's table `T`, opened and filled once for the whole process: `bind(handle, table)`
// looks its functions up and returns what went wrong, empty when nothing did. Every later call
// gives the first one's answer; null with the reason in `problem` when it failed.
template <class T, class Bind>
const T* openLibraryOnce(const char* name, Bind bind, std::string& problem) {
    static T table;
    static std::string failure;
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [&] {
        void* handle = openRuntimeLibrary(name, failure);
        if (!handle) return;
        failure = bind(handle, table);
        ok = failure.empty();
    });
    if (!ok) problem = failure;
    return ok ? &table : nullptr;
}

} // namespace host
