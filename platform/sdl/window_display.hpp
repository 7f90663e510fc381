// The desktop's display settings. The game asks for a resolution and full screen; the window
// takes the size while windowed and goes to desktop full screen when asked, unless the player
// passed --window or chose with F11: the player's choice wins for the rest of the run. A size the
// game asks for again (each screen asks) leaves a window the player has resized alone.
// Where no window manager handles full screen (a bare X server), full screen is a borderless
// window over the whole display instead, so that what is drawn is what is shown.
#pragma once

#include "engine/platform/services.hpp"

#include <SDL.h>

namespace host {

class WindowDisplay : public eng::Display {
  public:
    WindowDisplay(SDL_Window* window, bool forceWindowed, eng::Trace* trace);

    void requestResolution(int width, int height, bool fullscreen) override;
    void setSleepTimeout(int seconds) override;

    // F11.
    void toggleByPlayer();
    bool fullscreen() const;

    // When the window system sized the window other than SDL believes (seen on a bare X
    // server), tells SDL the real size, so the renderer draws to it; call on window events.
    void syncRealSize();

  private:
    void setFullscreen(bool on);

    SDL_Window* window_;
    bool playerDecides_;
    eng::Trace* trace_;
    SDL_Point lastSize_{0, 0}; // the size the game asked for last
    bool borderlessFullscreen_ = false;
    SDL_Rect windowed_{0, 0, 0, 0}; // where the window was before a borderless full screen
};

} // namespace host
