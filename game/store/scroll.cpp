#include "game/store/scroll.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

#include <cmath>

namespace game {

void Scroll::describe(eng::Fields<Scroll>& f) {
    f.field("speed", &Scroll::speed).range(-100, 100);
}

const eng::MethodTable& Scroll::methodTable() {
    static const eng::MethodTable table = eng::MethodTable()
                                              .add("MoveForward", &Scroll::MoveForward)
                                              .add("MoveBackward", &Scroll::MoveBackward);
    return table;
}

void Scroll::update() {
    float step = speed * world().deltaTime();
    if (dirRight && backward)
        moveAlongOwnX(step);
    else if (!dirRight && forward)
        moveAlongOwnX(-step);
    // A leg may overshoot its bound by up to one frame's movement; the strip stays there.
    if (object().worldPosition().x >= kBound) dirRight = false;
    if (object().worldPosition().x <= -kBound) dirRight = true;
}

// The object's own x axis in the world: its turn and flips count, its size
// does not.
void Scroll::moveAlongOwnX(float distance) {
    eng::Object& o = object();
    eng::Vec2 axis = o.worldMatrix().applyVector({1, 0});
    float length = std::hypot(axis.x, axis.y);
    if (length == 0) return; // turned edge-on: its x axis points out of the plane
    eng::Vec3 at = o.worldPosition();
    o.setWorldPosition(
        {at.x + axis.x / length * distance, at.y + axis.y / length * distance, at.z});
}

} // namespace game
