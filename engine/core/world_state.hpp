// State a world holds once, where a program with a single world would use a class-wide
// (static) variable: a library's own state, a component class's shared fields. Tests make
// many worlds side by side, so each world gets its own, made on first use (T is built from the
// World) and destroyed with the world. It lives in a component of an object kept outside the
// scene: never updated, drawn, hit or removed by a scene load.
#pragma once

#include "engine/core/world.hpp"

#include <memory>
#include <typeinfo>

namespace eng {

template <class T> class WorldStateHolder : public ComponentOf<WorldStateHolder<T>> {
  public:
    static constexpr const char* kTypeName = "WorldState";
    std::shared_ptr<T> value;
};

// The holder of `world`'s T, if it has one yet. Components ask for it every frame, so the
// holder last found is tried first: an object of `world` that holds a T is that world's one.
template <class T> WorldStateHolder<T>* findWorldState(World& world) {
    thread_local ObjectId last;
    if (Object* o = world.get(last))
        if (auto* holder = o->get<WorldStateHolder<T>>()) return holder;
    if (Object* o = world.get(world.registered(typeid(WorldStateHolder<T>))))
        if (auto* holder = o->get<WorldStateHolder<T>>()) {
            last = o->id();
            return holder;
        }
    return nullptr;
}

// Main thread only.
template <class T> std::shared_ptr<T> worldState(World& world) {
    if (auto* holder = findWorldState<T>(world)) return holder->value;
    Object& o = world.create(std::string("(world state) ") + typeid(T).name(), nullptr, true);
    auto& holder = o.add<WorldStateHolder<T>>();
    holder.value = std::make_shared<T>(world); // may itself make other state of the world
    world.registered(typeid(WorldStateHolder<T>)) = o.id();
    return holder.value;
}

// The same for a caller that keeps no share of it.
template <class T> T& worldStateRef(World& world) {
    if (auto* holder = findWorldState<T>(world)) return *holder->value;
    return *worldState<T>(world);
}

} // namespace eng
