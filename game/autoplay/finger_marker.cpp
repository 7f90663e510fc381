/*
 * Shows the finger as a translucent circle on a canvas of its own, built once in the constructor
 * and updated from the finger's state by follow(). The ring is kept by id and looked up on each
 * call, so follow() and hide() do nothing once it is gone.
 */
#include "game/autoplay/finger_marker.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "game/autoplay/gestures.hpp"

namespace game::autoplay {

namespace {

constexpr float kRingSize = 72;

} // namespace

FingerMarker::FingerMarker(eng::World& world) : world_(world) {
    eng::Object& root = world.create("AutoplayFinger");
    root.setKeepAlive();
    root.add<eng::Canvas>().sortingOrder = kSortingOrder;
    eng::Object& ring = world.create("FingerRing", &root);
    eng::RectLayout r;
    r.sizeDelta = {kRingSize, kRingSize};
    ring.setRect(r);
    eng::Image& image = ring.add<eng::Image>();
    image.shape = eng::Shape::Circle;
    image.color = {255, 255, 255, 150};
    image.raycastTarget = false;
    ring_ = ring.id();
}

void FingerMarker::hide() {
    if (eng::Object* ring = world_.get(ring_)) ring->setActive(false);
}

void FingerMarker::follow(const Finger& finger) {
    eng::Object* ring = world_.get(ring_);
    if (!ring) return;
    eng::Vec2 p = finger.position();
    eng::Vec2 screen = world_.screenSize();
    // From top-left with y down to offsets from the screen's middle with y up: on 1280 x 720 a
    // finger at (0, 0) puts the ring at (-640, 360).
    ring->setAnchoredPosition({p.x - screen.x / 2, screen.y / 2 - p.y});
    float s = finger.down() ? 0.75f : 1.0f;
    ring->localScale = {s, s, 1};
    if (eng::Image* image = ring->get<eng::Image>())
        image->color =
            finger.down() ? eng::Color{255, 214, 90, 200} : eng::Color{255, 255, 255, 150};
}

} // namespace game::autoplay
