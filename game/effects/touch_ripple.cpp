/*
 * Spreads and fades a ring where the input system last reported an unanswered touch. update()
 * spots a new touch by its changed serial, starts the next child ring there, and then has spread()
 * size and fade each running ring by its age. startedAt_ runs parallel to the children, with -1
 * for an idle ring.
 */
#include "game/effects/touch_ripple.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_system.hpp"

#include <algorithm>

namespace game {

void TouchRipple::describe(eng::Fields<TouchRipple>& f) {
    f.enumeration("sound", &TouchRipple::sound,
                  {{"giggle", 0}, {"boing", 1}, {"pop", 2}, {"tok", 3}, {"pat", 4}, {"chime", 5}})
        .field("startSize", &TouchRipple::startSize)
        .range(1, 2000)
        .field("endSize", &TouchRipple::endSize)
        .range(1, 2000)
        .field("startAlpha", &TouchRipple::startAlpha)
        .range(0, 1);
}

void TouchRipple::update() {
    eng::World& w = world();
    const eng::InputSystem::UnansweredTouch& press = w.input().lastUnansweredTouch();
    const auto& rings = object().children();
    if (press.serial != seen_) {
        // Marked as seen even without rings, so an old touch is not played later.
        seen_ = press.serial;
        if (!rings.empty()) {
            // Rings take turns: with three, the fourth touch restarts the first, even if it is
            // still spreading.
            eng::Object& ring = *rings[next_++ % rings.size()];
            // Canvas pixels from the screen's centre, y up; the canvas covers the screen.
            const eng::Vec2 screen = w.screenSize();
            // On an 800 by 600 screen, a touch at (100, 50) lands at (-300, 250).
            ring.setAnchoredPosition({press.point.x - screen.x / 2, screen.y / 2 - press.point.y});
            ring.setActive(true);
            startedAt_.resize(rings.size(), -1);
            startedAt_[(next_ - 1) % rings.size()] = w.time();
            SoundManager::instance(w).PlayAnswerSound(sound);
        }
    }
    // Also needed without a touch, as the number of children may have changed; added entries start
    // idle.
    startedAt_.resize(rings.size(), -1);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        if (startedAt_[i] < 0) continue;
        const double t = (w.time() - startedAt_[i]) / kSeconds;
        if (t >= 1) {
            startedAt_[i] = -1;
            rings[i]->setActive(false);
            continue;
        }
        spread(*rings[i], t);
    }
}

void TouchRipple::spread(eng::Object& ring, double t) {
    const float u = static_cast<float>(t);
    // Fast at first, then slowing: at t = 0.5 the ring has already covered 0.75 of its growth.
    // With reduced motion the size is fixed and only the fade remains.
    const float eased = 1 - (1 - u) * (1 - u);
    const float size =
        world().reducedMotion() ? endSize * 0.6f : startSize + (endSize - startSize) * eased;
    ring.rect().sizeDelta = {size, size};
    if (auto* image = ring.get<eng::Image>())
        image->color.a = static_cast<std::uint8_t>(255 * startAlpha * (1 - u) + 0.5f);
}

} // namespace game
