#include "platform/sdl/window_display.hpp"

#include "platform/headless/recorded_services.hpp"

#include <algorithm>

namespace host {

WindowDisplay::WindowDisplay(SDL_Window* window, bool forceWindowed, eng::Trace* trace)
    : window_(window), playerDecides_(forceWindowed), trace_(trace) {}

void WindowDisplay::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void WindowDisplay::requestResolution(int width, int height, bool fullscreen) {
    if (trace_) trace_->event("display", displayDetail(width, height, fullscreen));
    if (!playerDecides_) setFullscreen(fullscreen);
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) return;
    if (width <= 0 || height <= 0 || (width == lastSize_.x && height == lastSize_.y)) return;
    lastSize_ = {width, height};
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable);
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
    setFullscreen(!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN));
}

} // namespace host
