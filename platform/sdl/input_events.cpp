/*
 * Translates SDL mouse, finger and key events into the game's pointer and key input. Positions go
 * from window coordinates to output pixels and then through the letterbox to content pixels.
 * mouseHeld_ and fingerHeld_ exclude each other: whichever goes down first owns the pointer until
 * its own release, so a Down is not followed by a second Down before its Up.
 */
#include "platform/sdl/input_events.hpp"

#include "engine/ui/input_system.hpp"

namespace host {

namespace {

using Kind = eng::PointerEvent::Kind;

// Window coordinates to output pixels: they differ on high-density screens.
eng::Vec2 windowToOutput(SDL_Window* window, SDL_Renderer* renderer, float x, float y) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    // A window without a size would divide by zero below. Otherwise x = 100 in a 1280-wide window
    // with 2560 output pixels becomes 200.
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * ow / ww, y * oh / wh};
}

bool isBackKey(SDL_Keycode k) {
    return k == SDLK_ESCAPE || k == SDLK_AC_BACK;
}

} // namespace

bool InputEvents::handle(const SDL_Event& e, SDL_Window* window, SDL_Renderer* renderer,
                         const Letterbox& box, eng::InputSystem& input) {
    auto mouseAt = [&](int x, int y) {
        return box.toContent(
            windowToOutput(window, renderer, static_cast<float>(x), static_cast<float>(y)));
    };
    auto fingerAt = [&](float nx, float ny) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        // Finger positions arrive as fractions of the window: 0.5 in an 800-wide window is 400.
        return box.toContent(windowToOutput(window, renderer, nx * ww, ny * wh));
    };
    // A mouse turned into touches (SDL_HINT_MOUSE_TOUCH_EVENTS) arrives as the mouse already.
    bool syntheticFinger =
        (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) &&
        e.tfinger.touchId == SDL_MOUSE_TOUCHID;
    if (syntheticFinger) return true;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        if (fingerHeld_) return true;
        mouseHeld_ = true;
        input.pushPointer({Kind::Down, mouseAt(e.button.x, e.button.y)});
        return true;
    case SDL_MOUSEMOTION:
        // Movement counts only during a drag, so hovering does not reach the game.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return false;
        input.pushPointer({Kind::Move, mouseAt(e.motion.x, e.motion.y)});
        return true;
    case SDL_MOUSEBUTTONUP:
        // A release whose press was not taken here is left alone, for example one whose press came
        // while a finger was down.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            !mouseHeld_)
            return false;
        mouseHeld_ = false;
        input.pushPointer({Kind::Up, mouseAt(e.button.x, e.button.y)});
        return true;
    case SDL_FINGERDOWN:
        // A second finger, or a finger during a mouse drag, is swallowed without any effect.
        if (fingerHeld_ || mouseHeld_) return true;
        fingerHeld_ = true;
        finger_ = e.tfinger.fingerId;
        input.pushPointer({Kind::Down, fingerAt(e.tfinger.x, e.tfinger.y)});
        return true;
    case SDL_FINGERMOTION:
        if (!fingerHeld_ || e.tfinger.fingerId != finger_) return true;
        input.pushPointer({Kind::Move, fingerAt(e.tfinger.x, e.tfinger.y)});
        return true;
    case SDL_FINGERUP:
        if (!fingerHeld_ || e.tfinger.fingerId != finger_) return true;
        fingerHeld_ = false;
        input.pushPointer({Kind::Up, fingerAt(e.tfinger.x, e.tfinger.y)});
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!isBackKey(e.key.keysym.sym)) return false;
        // A held key gives the game one press and one release.
        if (e.key.repeat) return true;
        input.pushKey(eng::InputSystem::kBackKey, e.type == SDL_KEYDOWN);
        return true;
    default:
        return false;
    }
}

} // namespace host
