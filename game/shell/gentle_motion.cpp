/*
 * Saves the gentle-motion switch as 1 or 0 and passes it to the world; awake only reads the saved
 * value and never writes it.
 */
#include "game/shell/gentle_motion.hpp"

#include "engine/core/world.hpp"

namespace game {

bool gentleMotionOn(eng::World& world) {
    return world.services().prefs->getInt(kGentleMotionKey) == 1;
}

void setGentleMotion(eng::World& world, bool on) {
    world.services().prefs->setInt(kGentleMotionKey, on ? 1 : 0);
    world.setReducedMotion(on);
}

void GentleMotion::awake() {
    world().setReducedMotion(gentleMotionOn(world()));
}

} // namespace game
