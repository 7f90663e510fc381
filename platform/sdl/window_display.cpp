/*
 * Turns the game's display requests and the player's toggle into SDL window calls. Both meet in
 * setFullscreen, which picks SDL's desktop full screen or a borderless window spread over the
 * display, and fullscreen() counts either as full screen. A request from the game passes three
 * gates in turn: the player's choice, the current mode, and the size it last asked for.
 */
#include "platform/sdl/window_display.hpp"

#include "platform/headless/recorded_services.hpp"
#include "platform/sdl/x11_geometry.hpp"

#include <algorithm>

namespace host {

WindowDisplay::WindowDisplay(SDL_Window* window, bool forceWindowed, eng::Trace* trace)
    : window_(window), playerDecides_(forceWindowed), trace_(trace) {}

bool WindowDisplay::fullscreen() const {
    return borderlessFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN);
}

void WindowDisplay::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (on && !windowManagerHandlesFullscreen(window_)) {
        // The windowed place and size must be read before the border goes and the window grows,
        // since the way back restores them.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_Rect bounds{0, 0, 1280, 720};
        // SDL gives a negative display index on failure, which max turns into display 0.
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        borderlessFullscreen_ = true;
        return;
    }
    // Leaving follows the flag set on entry and does not ask about the window manager again, so
    // the mode is undone the same way it was made.
    if (!on && borderlessFullscreen_) {
        borderlessFullscreen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        return;
    }
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void WindowDisplay::syncRealSize() {
    std::optional<SDL_Point> real = x11WindowSize(window_);
    if (!real || real->x <= 0 || real->y <= 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A window manager takes its time over full screen; a window's size is the server's.
    if ((w == real->x && h == real->y) || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN))
        return;
    SDL_SetWindowSize(window_, real->x, real->y);
}

void WindowDisplay::requestResolution(int width, int height, bool fullscreen) {
    if (trace_) trace_->event("display", displayDetail(width, height, fullscreen));
    if (!playerDecides_) setFullscreen(fullscreen);
    if (this->fullscreen()) return;
    // lastSize_ stays untouched while full screen, so the same request still takes effect once the
    // window is windowed again.
    if (width <= 0 || height <= 0 || (width == lastSize_.x && height == lastSize_.y)) return;
    lastSize_ = {width, height};
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable);
    // On a display with 1366x728 usable, a request for 1920x1080 gives 1366x728; lastSize_ keeps
    // the 1920x1080, so repeating the request changes nothing.
    SDL_SetWindowSize(window_, std::min(width, usable.w), std::min(height, usable.h));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void WindowDisplay::setSleepTimeout(int seconds) {
    if (seconds == kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void WindowDisplay::toggleByPlayer() {
    playerDecides_ = true;
    setFullscreen(!fullscreen());
}

} // namespace host
