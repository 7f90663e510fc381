#include "game/shell/next_store_highlight.hpp"

#include "engine/core/world.hpp"

namespace game {

void NextStoreHighlight::describe(eng::Fields<NextStoreHighlight>& f) {
    f.field("stores", &NextStoreHighlight::stores).required();
}

void NextStoreHighlight::update() {
    eng::Object* newest = nullptr;
    for (eng::ObjectId id : stores) {
        eng::Object* o = world().get(id);
        if (!o) continue;
        if (auto* b = o->get<eng::Button>(); b && b->interactable) newest = o;
    }
    if (!newest) return;
    eng::Vec3 at = newest->worldPosition();
    object().setWorldPosition({at.x, at.y, object().worldPosition().z});
}

} // namespace game
