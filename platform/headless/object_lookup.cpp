/*
 * Finds scene objects for scripts and works out where they lie on screen. Lookups and the list of
 * controls both walk the object tree depth first, parent before child, and skip whatever is
 * waiting for removal together with all below it. Positions start from the object's own rectangle
 * and go through its transform and the screen mapping, so a tap and a layout check use the same
 * geometry.
 */
#include "platform/headless/object_lookup.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_order.hpp"

#include <algorithm>
#include <functional>

namespace host {

namespace {

// The first object in tree order for which `match` holds.
eng::Object* firstInTree(const eng::World& world, Liveness which,
                         const std::function<bool(const eng::Object&)>& match) {
    std::function<eng::Object*(eng::Object&)> visit = [&](eng::Object& o) -> eng::Object* {
        // Returning here drops the whole subtree. With ActiveInHierarchy, a child that is itself
        // switched on is therefore not found under a parent that is switched off.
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
    // For "a/b/c" the first try is "b/c" under "a", the second "c" under "a/b". A name without a
    // slash skips the loop and gives null.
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

namespace {

// An object on a canvas uses that canvas's mapping; one without a canvas falls back to the mapping
// of its world.
eng::Affine2 toScreen(const eng::Object& object) {
    const eng::Canvas* canvas = eng::canvasOf(object);
    eng::ScreenMapping mapping = canvas ? canvas->mapping() : eng::screenMapping(object.world());
    return eng::localToScreen(object, mapping);
}

} // namespace

eng::Vec2 screenCentre(const eng::Object& object) {
    eng::Rect r = eng::graphicRect(object);
    return toScreen(object).apply({r.x + r.w / 2, r.y + r.h / 2});
}

eng::Rect screenBox(const eng::Object& object) {
    eng::Rect r = eng::graphicRect(object);
    eng::Affine2 m = toScreen(object);
    // All four corners are mapped because a rotated or mirrored object can have its extremes at
    // any of them. A rectangle of 100 by 50 given a quarter turn at scale 1 yields a box of 50 by
    // 100.
    eng::Vec2 corners[] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}),
                           m.apply({r.x, r.y + r.h}), m.apply({r.x + r.w, r.y + r.h})};
    eng::Vec2 lo = corners[0], hi = corners[0];
    for (eng::Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace {

// A button that only makes its thing answer a touch (a wobble, a giggle) is not a control.
bool onlyAnswers(const eng::Button& b) {
    // The test for an empty list matters: all_of is true for no calls at all, which would drop a
    // button that has none. A button with one other call besides the answer still counts as a
    // control.
    return !b.onClick.empty() && std::all_of(b.onClick.begin(), b.onClick.end(), [](auto& call) {
        return call.method == "TouchAnswer.Answer";
    });
}

void collectControls(const eng::Object& o, std::vector<const eng::Object*>& out) {
    // Stopping here also leaves out the children, so a button anywhere below an inactive object or
    // below "scroll" is not listed.
    if (!o.activeSelf() || o.removalPending() || o.name == "scroll") return;
    if (const eng::Button* b = o.get<eng::Button>(); b && b->enabled && !onlyAnswers(*b))
        out.push_back(&o);
    for (const eng::Object* c : o.children())
        collectControls(*c, out);
}

} // namespace

std::vector<const eng::Object*> fixedControls(const eng::World& world) {
    std::vector<const eng::Object*> out;
    for (const eng::Object* root : world.roots())
        collectControls(*root, out);
    return out;
}

} // namespace host
