// `shopalong`: the game in a resizable window showing the 1280 x 720 content letterboxed, with
// mouse, touch, the back key, SDL_mixer sound and the player's preferences file.
#pragma once

#include "platform/headless/command_line.hpp"

namespace host {

// Returns the exit code; without a display, one line on standard error and kExitUsage.
int runDesktop(const Options& options);

} // namespace host
