// Cheap lookups for what runs every frame: a registered one-per-game component by its class-wide
// slot, and an overlay screen among the top-level objects (the game's few screens), instead of a
// walk of the whole tree.
#pragma once

#include "engine/core/world.hpp"

#include <typeinfo>

namespace game {

// The registered T while it lives, or null.
template <class T> T* registeredOrNull(eng::World& world) {
    eng::Object* o = world.get(world.registered(typeid(T)));
    return o ? o->get<T>() : nullptr;
}

// The first top-level object that is up (active, not on its way out) and carries an enabled T.
template <class T> T* topLevelWith(const eng::World& world) {
    for (eng::Object* root : world.roots()) {
        if (!root->activeSelf() || root->removalPending()) continue;
        if (T* t = root->get<T>(); t && t->enabled) return t;
    }
    return nullptr;
}

} // namespace game
