#include "platform/headless/object_lookup.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_order.hpp"

#include <functional>

namespace host {

namespace {

// The first object in tree order for which `match` holds.
eng::Object* firstInTree(const eng::World& world, Liveness which,
                         const std::function<bool(const eng::Object&)>& match) {
    std::function<eng::Object*(eng::Object&)> visit = [&](eng::Object& o) -> eng::Object* {
        if (o.removalPending()) return nullptr;
        if (which == Liveness::ActiveInHierarchy && !o.activeSelf()) return nullptr;
        if (match(o)) return &o;
        for (eng::Object* child : o.children())
            if (eng::Object* found = visit(*child)) return found;
        return nullptr;
    };
    for (eng::Object* root : world.roots())
        if (eng::Object* found = visit(*root)) return found;
    return nullptr;
}

} // namespace

eng::Object* findScriptObject(const eng::World& world, std::string_view name, Liveness which) {
    if (eng::Object* whole =
            firstInTree(world, which, [&](const eng::Object& o) { return o.name == name; }))
        return whole;
    for (std::size_t slash = name.find('/'); slash != std::string_view::npos;
         slash = name.find('/', slash + 1)) {
        std::string_view parent = name.substr(0, slash), child = name.substr(slash + 1);
        if (eng::Object* found = firstInTree(world, which, [&](const eng::Object& o) {
                return o.name == child && o.parent() && o.parent()->name == parent;
            }))
            return found;
    }
    return nullptr;
}

eng::Vec2 screenCentre(const eng::Object& object) {
    const eng::Canvas* canvas = eng::canvasOf(object);
    eng::ScreenMapping mapping = canvas ? canvas->mapping() : eng::screenMapping(object.world());
    eng::Rect r = eng::graphicRect(object);
    return eng::localToScreen(object, mapping).apply({r.x + r.w / 2, r.y + r.h / 2});
}

} // namespace host
