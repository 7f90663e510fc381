// Whether the player can see the game, from SDL's window and application events: the world's
// `Services::onScreen`, which the play-time count follows.
#pragma once

#include <SDL.h>

namespace host {

inline void followPresence(const SDL_Event& e, bool& onScreen) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND) onScreen = false;
    if (e.type == SDL_APP_DIDENTERFOREGROUND) onScreen = true;
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        onScreen = false;
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_EXPOSED:
        onScreen = true;
        break;
    default:
        break;
    }
}

} // namespace host
