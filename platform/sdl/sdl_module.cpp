/*
 * Opens the SDL module on first need and calls its entries through pointers found by name. The
 * desktop and validation calls look their entry up at once and turn a failure into a message and
 * an exit code; the screenshot maker returns a closure that waits for its first call. The function
 * pointer types above entry() must match the module's extern "C" signatures, since the casts check
 * nothing.
 */
#include "platform/sdl/sdl_module.hpp"

#include "platform/boot/exit_codes.hpp"
#include "platform/sdl/content_preload.hpp"

#include <dlfcn.h>
#include <unistd.h>

#include <iostream>
#include <memory>

namespace host {

namespace {

using RunDesktop = int (*)(const Options*, ContentPreload*);
using Validate = int (*)(const std::string*);
using MakeShots = void (*)(const ShotRequest*, ScriptRunner::ShotWriter*);

// The module lives next to the executable.
std::string modulePath() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    // readlink writes no terminating zero, so the string is built from the returned length. On
    // failure the bare name leaves the search to dlopen.
    if (n <= 0) return "shopalong-sdl.so";
    std::string path(exe, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1) + "shopalong-sdl.so";
}

// The entry `name` of the module, or null with the reason in `problem`.
void* entry(const char* name, std::string& problem) {
    static void* handle = nullptr;
    static std::string loadProblem;
    // A failed load leaves its reason in loadProblem, so it is not tried again and later calls
    // repeat that reason.
    if (!handle && loadProblem.empty()) {
        std::string path = modulePath();
        handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL); // bound as called: a quicker load
        if (!handle) {
            const char* why = dlerror();
            loadProblem = "cannot load " + path + ": " + (why ? why : "unknown reason");
        }
    }
    if (!handle) {
        problem = loadProblem;
        return nullptr;
    }
    void* symbol = dlsym(handle, name);
    if (!symbol) problem = std::string("the SDL module has no ") + name;
    return symbol;
}

} // namespace

int runDesktopFromModule(const Options& options) {
    // Lives on this stack until run() returns, since the module works on it through a pointer.
    ContentPreload content(options.content); // read while the module loads
    std::string problem;
    auto run = reinterpret_cast<RunDesktop>(entry("shopalong_run_desktop", problem));
    if (!run) {
        std::cerr << "shopalong: no window: " << problem << "\n";
        return kExitFailed;
    }
    return run(&options, &content);
}

int validateFromModule(const std::string& contentDir) {
    std::string problem;
    auto validate = reinterpret_cast<Validate>(entry("shopalong_validate", problem));
    if (!validate) {
        std::cerr << "shopalong: cannot start the picture and font decoders: " << problem << "\n";
        return kExitUsage;
    }
    return validate(&contentDir);
}

ScriptRunner::ShotWriter pngShotsFromModule(const std::string& folder, const eng::World& world,
                                            const std::string& atlasPath,
                                            const std::string& fontPath, eng::Log& log) {
    // Copies of the returned closure share this state, so the writer is made once for them all.
    // The world and the log are held as plain pointers and must outlive the closure.
    auto request =
        std::make_shared<ShotRequest>(ShotRequest{folder, &world, atlasPath, fontPath, &log});
    auto writer = std::make_shared<ScriptRunner::ShotWriter>();
    auto problem = std::make_shared<std::string>();
    return [request, writer, problem](const std::string& file) -> std::string {
        // Once problem is set, later shots skip the lookup and return the same reason.
        if (!*writer && problem->empty()) {
            auto make = reinterpret_cast<MakeShots>(entry("shopalong_make_shots", *problem));
            if (make) make(request.get(), writer.get());
            if (make && !*writer) *problem = "the SDL module made no picture writer";
        }
        if (!*writer) return "cannot take screenshots: " + *problem;
        return (*writer)(file);
    };
}

} // namespace host
