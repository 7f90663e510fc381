/*
 * Switches a list of objects on once the level's phase has reached the step in `from`. start()
 * shows them at once if the level is already there, and otherwise listens to phaseChanged until it
 * is.
 */
#include "game/store/shown_from.hpp"

#include "engine/core/world.hpp"
#include "game/store/handbag_store.hpp"

namespace game {

void ShownFrom::describe(eng::Fields<ShownFrom>& f) {
    f.field("level", &ShownFrom::level)
        .required()
        .enumeration("from", &ShownFrom::from,
                     {{"shopping", 0},
                      {"listDone", 1},
                      {"scanning", 2},
                      {"choosing", 3},
                      {"paying", 4},
                      {"bagging", 5},
                      {"done", 6}})
        .field("objects", &ShownFrom::objects)
        .required();
}

void ShownFrom::start() {
    HandbagStore* store = need(level, "level").get<HandbagStore>();
    if (!store) eng::fail("level (" + need(level, "level").name + ") has no HandbagStore");
    // The cast relies on Step and LevelPhase listing the same steps in the same order, as do the
    // numbers in describe(). A new step has to go into all three at the same place.
    const auto step = static_cast<LevelPhase>(from);
    if (store->phase() >= step) {
        show();
        return;
    }
    eng::World& w = world();
    const eng::ObjectId self = object().id();
    store->phaseChanged.connect([&w, self, step](LevelPhase phase) {
        // Later phases pass too, so a level that skips the step still shows the objects.
        if (phase < step) return;
        if (eng::Object* o = w.get(self))
            if (auto* shown = o->get<ShownFrom>()) shown->show();
    });
}

void ShownFrom::show() {
    for (std::size_t i = 0; i < objects.size(); ++i)
        need(objects[i], "objects[" + std::to_string(i) + "]").setActive(true);
}

} // namespace game
