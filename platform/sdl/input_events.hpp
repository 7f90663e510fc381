// The window's mouse, touch and keys as the game's input: content-pixel pointer events (the
// letterbox undone) and key code 27 for Escape and the Android back key. SDL reports each touch
// twice, as a finger event and as a synthetic mouse event; only the finger event counts. One
// finger drives the pointer at a time; auto-repeated keys are dropped.
#pragma once

#include "platform/sdl/letterbox.hpp"

#include <SDL.h>

namespace eng {
class InputSystem;
}

namespace host {

class InputEvents {
  public:
    // Returns true when the event was the player's input (handled here).
    bool handle(const SDL_Event& e, SDL_Window* window, SDL_Renderer* renderer,
                const Letterbox& box, eng::InputSystem& input);

  private:
    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    SDL_FingerID finger_ = 0;
};

} // namespace host
