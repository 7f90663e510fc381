// `shopalong`: the game in a resizable window showing the 1280 x 720 content letterboxed, with
// mouse, touch, the back key, SDL_mixer sound and the player's preferences file.
#pragma once

#include "platform/headless/command_line.hpp"
#include "platform/sdl/content_preload.hpp"

namespace host {

// Returns the exit code; without a display, one line on standard error and kExitUsage. The
// game's content is what `content` has been reading meanwhile.
int runDesktop(const Options& options, ContentPreload& content);

} // namespace host
