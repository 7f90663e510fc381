// The executable `shopalong` links no SDL, no font and no image library: the window, the sound
// and the PNG screenshots are in the module shopalong-sdl.so next to it, loaded the first time
// one of them is needed. A headless run without `shot` never loads it.
#pragma once

#include "platform/headless/command_line.hpp"
#include "platform/headless/headless_run.hpp"
#include "platform/headless/script_runner.hpp"

#include <string>

namespace eng {
class Log;
class World;
} // namespace eng

namespace host {

// What the module's PNG writer is made from.
struct ShotRequest {
    std::string folder;
    const eng::World* world;
    std::string atlasPath;
    std::string fontPath;
    eng::Log* log;
};

// The desktop host, from the module. Without the module: a message and kExitFailed.
int runDesktopFromModule(const Options& options);

// `--validate`, with the atlas and font decoded by the module. Without it: a message and
// kExitUsage.
int validateFromModule(const std::string& contentDir);

// The headless runner's maker of `shot` writers. The module is loaded at the first shot; if it
// cannot be, each shot reports why.
ScriptRunner::ShotWriter pngShotsFromModule(const std::string& folder, const eng::World& world,
                                            const std::string& atlasPath,
                                            const std::string& fontPath, eng::Log& log);

} // namespace host
