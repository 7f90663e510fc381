/*
 * Lists a shape with the world's contact system from awake to onDestroy, and computes its box
 * afresh on each request, in own units and then in world axes.
 */
#include "engine/physics/box_shape.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/contact_system.hpp"

#include <algorithm>

namespace eng {

void BoxShape::awake() {
    world().contacts().addShape(*this);
}

void BoxShape::onDestroy() {
    // The system holds raw pointers, so a shape left in its list would dangle.
    world().contacts().removeShape(*this);
}

std::optional<Rect> BoxShape::localBox() const {
    const Object& o = object();
    Rect r;
    // One nonzero side rules out the layout rectangle: size (0, 40) gives zero width and so no
    // box.
    if (size.x != 0 || size.y != 0)
        r = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    else if (o.hasRect())
        r = o.localRect();
    else
        return std::nullopt;
    if (r.w <= 0 || r.h <= 0) return std::nullopt;
    r.x += offset.x;
    r.y += offset.y;
    return r;
}

std::optional<Rect> BoxShape::worldBox() const {
    std::optional<Rect> local = localBox();
    if (!local) return std::nullopt;
    Affine2 m = object().worldMatrix();
    const Vec2 corners[4] = {{local->x, local->y},
                             {local->x + local->w, local->y},
                             {local->x, local->y + local->h},
                             {local->x + local->w, local->y + local->h}};
    Vec2 lo = m.apply(corners[0]), hi = lo;
    for (const Vec2& c : corners) {
        Vec2 p = m.apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // NaN edges pass this test, as comparisons with NaN are false; ContactSystem::collect drops
    // those boxes.
    if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt; // squeezed flat
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace eng
