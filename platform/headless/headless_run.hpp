// `shopalong --headless`: the game with no window and no sound device, in simulated time. Sounds,
// links, display requests, preference writes and log lines become trace events; a script drives
// the input and checks what happened. Without --prefs, preferences live in memory only.
#pragma once

#include "platform/headless/command_line.hpp"
#include "platform/headless/script_runner.hpp"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace eng {
class Log;
class World;
} // namespace eng

namespace host {

// Makes the writer of `shot` pictures into `folder` for a world whose pictures come from the
// atlas and texts from the font. Supplied by the SDL side, so this part builds without SDL.
using ShotsMaker = std::function<ScriptRunner::ShotWriter(
    const std::string& folder, const eng::World& world, const std::string& atlasPath,
    const std::string& fontPath, eng::Log& log)>;

// Returns the exit code (see exit_codes.hpp). Trace lines go to `out`, messages to `err`.
int runHeadless(const Options& options, const ShotsMaker& makeShots, std::ostream& out,
                std::ostream& err);

// Decodes what the loader checks only by its header (the atlas, the font) and returns one
// problem line for each file that cannot be used. Supplied by the SDL side.
using MediaCheck = std::function<std::vector<std::string>(
    const std::string& contentDir, const std::string& atlasPath, const std::string& fontPath)>;

// `shopalong --validate`: loads the content, prints its problems; kExitOk or kExitBadContent.
// With `checkMedia`, the atlas and the font are decoded too.
int validateContent(const std::string& contentDir, std::ostream& out, std::ostream& err,
                    const MediaCheck& checkMedia = {});

} // namespace host
