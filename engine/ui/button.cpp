#include "engine/ui/button.hpp"

#include "engine/core/world.hpp"

namespace eng {

void Button::describe(Fields<Button>& f) {
    f.field("interactable", &Button::interactable);
    f.field("onClick", &Button::onClick);
    f.field("pressScale", &Button::pressScale).range(0, 10);
}

void Button::click() {
    // A call may change this button's calls or remove the button: run the list as it was.
    std::vector<Call> calls = onClick;
    World& w = world();
    for (const Call& c : calls)
        w.call(c);
}

Button* buttonOf(Object& object) {
    for (Object* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* b = componentAs<Button>(c.get()); b && b->enabled) return b;
    return nullptr;
}

} // namespace eng
