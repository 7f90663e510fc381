// The two ways into the SDL part of the game (the module shopalong-sdl.so, loaded by the
// executable only when it needs a window or a picture): the desktop host, and the PNG writer
// of the headless runner's `shot`. The engine, the game and the headless host they call live
// in the executable, which exports them.
#include "engine/core/world.hpp"
#include "platform/boot/exit_codes.hpp"
#include "platform/headless/headless_run.hpp"
#include "platform/sdl/desktop_host.hpp"
#include "platform/sdl/media_files.hpp"
#include "platform/sdl/png_shots.hpp"
#include "platform/sdl/sdl_libraries.hpp"
#include "platform/sdl/sdl_module.hpp"

#include <iostream>
#include <memory>

extern "C" {

__attribute__((visibility("default"))) int shopalong_run_desktop(const host::Options* options,
                                                                 host::ContentPreload* content) {
    return host::runDesktop(*options, *content);
}

__attribute__((visibility("default"))) int shopalong_validate(const std::string* contentDir) {
    host::SdlLibraries libraries(0);
    if (!libraries.ok()) {
        std::cerr << "shopalong: cannot start the picture and font decoders: " << libraries.error()
                  << "\n";
        return host::kExitUsage;
    }
    return host::validateContent(*contentDir, std::cout, std::cerr, host::checkMedia);
}

__attribute__((visibility("default"))) void
shopalong_make_shots(const host::ShotRequest* request, host::ScriptRunner::ShotWriter* out) {
    auto shots =
        std::make_shared<host::PngShots>(request->folder, request->world->screenSize(),
                                         request->atlasPath, request->fontPath, *request->log);
    const eng::World* world = request->world;
    *out = [shots, world](const std::string& file) { return shots->write(*world, file); };
}

} // extern "C"
