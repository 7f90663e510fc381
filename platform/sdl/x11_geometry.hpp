// What the X server says about a window, for where SDL's own idea can be wrong: without a window
// manager a full-screen request changes nothing on screen, yet SDL takes the window for
// full screen at the display's size. On other window systems nothing is known here.
#pragma once

#include <SDL.h>

#include <optional>

namespace host {

// The window's size on the X server, when it is an X11 window.
std::optional<SDL_Point> x11WindowSize(SDL_Window* window);

// Whether a window manager that handles full screen runs (false only on X11 without one).
bool windowManagerHandlesFullscreen(SDL_Window* window);

} // namespace host
