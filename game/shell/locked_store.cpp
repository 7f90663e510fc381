/*
 * Lays a cover over a store tile while its button is disabled, and answers taps on that cover with
 * a knock and a sideways shake. The cover is what makes onLockedTap reachable, so its state
 * follows the button each frame.
 */
#include "game/shell/locked_store.hpp"

#include "engine/core/world.hpp"
#include "engine/tween/tween_api.hpp"
#include "game/shell/sound_manager.hpp"

namespace game {

void LockedStore::describe(eng::Fields<LockedStore>& f) {
    f.field("button", &LockedStore::button)
        .required()
        .field("cover", &LockedStore::cover)
        .required();
}

const eng::MethodTable& LockedStore::methodTable() {
    static const eng::MethodTable table =
        eng::MethodTable().add("onLockedTap", &LockedStore::onLockedTap);
    return table;
}

void LockedStore::update() {
    need(cover, "cover").setActive(!need(button, "button").interactable);
}

// A tap during a shake still knocks; the shake runs out before the next one starts.
void LockedStore::onLockedTap() {
    eng::World& w = world();
    SoundManager::instance(w).PlayLockedSound();
    // With 0.45 s shakes, a tap at 10.0 s shakes until 10.45; one at 10.2 only knocks, and one at
    // 10.5 shakes again.
    if (w.time() < shakeEnds_) return;
    shakeEnds_ = w.time() + kShakeSeconds;
    eng::punchPosition(
        object(),
        eng::TweenArgs().set("amount", eng::Vec3{kShakePixels, 0, 0}).set("time", kShakeSeconds));
}

} // namespace game
