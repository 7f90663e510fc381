/*
 * Copies a button's interactable state into the colour of the Image on the same object, polling
 * each frame; the object must carry an Image and the button must resolve, or the update fails.
 */
#include "game/shell/disabled_look.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/image.hpp"

namespace game {

void DisabledLook::describe(eng::Fields<DisabledLook>& f) {
    f.field("button", &DisabledLook::button)
        .required()
        .field("enabledColor", &DisabledLook::enabledColor)
        .field("disabledColor", &DisabledLook::disabledColor);
}

void DisabledLook::update() {
    eng::Image* image = object().get<eng::Image>();
    if (!image) eng::fail("no Image to colour");
    image->color = need(button, "button").interactable ? enabledColor : disabledColor;
}

} // namespace game
