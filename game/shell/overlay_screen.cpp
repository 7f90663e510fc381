/*
 * Opens an overlay as a live copy of a template and closes it by removing the copy's top-level
 * object. The back key takes the same way out through a modal key handler tied to the copy's id.
 */
#include "game/shell/overlay_screen.hpp"

#include "engine/core/error.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_system.hpp"

#include <string>

namespace game {

eng::Object& openOverlayScreen(eng::World& world, eng::ObjectId source, std::string_view what) {
    const eng::Object* t = world.get(source);
    if (!t || !t->get<eng::Canvas>())
        eng::fail(std::string(what) + " is not a screen template with a Canvas");
    eng::Object& copy = world.instantiate(*t);
    copy.setKeepAlive();
    eng::ObjectId id = copy.id();
    // The handler keeps the id, not a reference, and looks the object up at each press, so a copy
    // already removed is passed over.
    world.input().addModalKeyHandler(id, [&world, id](int code) {
        if (code != eng::InputSystem::kBackKey) return false;
        if (eng::Object* o = world.get(id)) world.remove(*o);
        return true;
    });
    return copy;
}

eng::Object& openOverlayScreen(eng::World& world, std::string_view name) {
    const eng::Object* t = world.findTemplate(name);
    if (!t) eng::fail("no template \"" + std::string(name) + "\"");
    return openOverlayScreen(world, t->id(), name);
}

void closeOverlayScreen(eng::Object& part) {
    eng::Object* top = &part;
    // Any part of the screen will do as the argument: the climb ends at the object without a
    // parent.
    while (top->parent())
        top = top->parent();
    part.world().remove(*top);
}

} // namespace game
