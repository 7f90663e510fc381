#include "engine/ui/input_system.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/draw_order.hpp"

#include <algorithm>

namespace eng {

InputSystem::InputSystem(World& world) : world_(world) {}

void InputSystem::processEvents() {
    keysDown_.clear();
    // A handler may queue more events; those wait for the next frame.
    std::vector<Pending> events;
    events.swap(pending_);
    for (const Pending& e : events) {
        if (e.isKey) {
            key(e.key, e.down);
            continue;
        }
        switch (e.pointer.kind) {
        case PointerEvent::Kind::Down:
            pointerDown(e.pointer.position);
            break;
        case PointerEvent::Kind::Move:
            pointerMove(e.pointer.position);
            break;
        case PointerEvent::Kind::Up:
            pointerUp(e.pointer.position);
            break;
        }
    }
}

void InputSystem::key(int code, bool down) {
    auto held = std::find(keysHeld_.begin(), keysHeld_.end(), code);
    if (!down) {
        if (held != keysHeld_.end()) keysHeld_.erase(held);
        return;
    }
    if (held != keysHeld_.end()) return; // still held from an earlier down
    keysHeld_.push_back(code);
    if (takenByModalLayer(code)) return;
    keysDown_.push_back(code);
}

void InputSystem::addModalKeyHandler(ObjectId owner, KeyHandler handler) {
    modalKeyHandlers_.emplace_back(owner, std::move(handler));
}

bool InputSystem::takenByModalLayer(int code) {
    std::erase_if(modalKeyHandlers_, [&](const auto& h) { return !world_.alive(h.first); });
    for (auto it = modalKeyHandlers_.rbegin(); it != modalKeyHandlers_.rend(); ++it) {
        Object* owner = world_.get(it->first);
        if (!owner || !owner->activeInHierarchy() || owner->removalPending()) continue;
        KeyHandler handler = it->second; // the handler may add or drop layers
        try {
            return handler(code);
        } catch (const std::exception& e) {
            world_.log().error(owner->path() + ": key handler: " + e.what());
            return true;
        }
    }
    return false;
}

bool InputSystem::keyDown(int keyCode) const {
    return std::find(keysDown_.begin(), keysDown_.end(), keyCode) != keysDown_.end();
}

Object* InputSystem::selected() const {
    return world_.get(selected_);
}

const std::string& InputSystem::selectedName() const {
    Object* o = selected();
    if (!o) fail("no control is selected");
    return o->name;
}

void InputSystem::select(Object* control) {
    selected_ = control ? control->id() : ObjectId{};
}

Object* InputSystem::hitTest(Vec2 point) const {
    std::vector<Graphic> graphics = graphicsInDrawOrder(world_);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (!isRaycastTarget(*it->component)) continue;
        Affine2 m = localToScreen(*it->object, it->mapping);
        if (m.a * m.d - m.b * m.c == 0.0f) continue; // squashed flat: nothing to hit
        if (graphicRect(*it->object).contains(m.inverse().apply(point))) return it->object;
    }
    return nullptr;
}

static bool isSelfOrAncestor(const Object* ancestor, const Object* o) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The pressed button's component while it can still react.
static Button* liveButton(World& world, ObjectId id) {
    Object* o = world.get(id);
    if (!o || o->removalPending() || !o->activeInHierarchy()) return nullptr;
    Button* b = buttonOf(*o);
    return b && &b->object() == o && b->interactable ? b : nullptr;
}

Object* InputSystem::pressedButton() const {
    if (!held_ || dragging_) return nullptr;
    Button* b = liveButton(world_, pressed_);
    return b ? &b->object() : nullptr;
}

template <class Hook> void InputSystem::forEachDragHandler(const char* what, Hook hook) {
    Object* target = world_.get(dragTarget_);
    if (!target) return;
    // Index afresh: a handler may add components to its object.
    for (std::size_t i = 0; i < target->components().size(); ++i) {
        Component& c = *target->components()[i];
        if (c.enabled && c.handlesDrag()) world_.guard(c, what, [&] { hook(c); });
    }
}

static Object* dragHandlerOf(Object& hit) {
    for (Object* o = &hit; o; o = o->parent())
        for (auto& c : o->components())
            if (c->enabled && c->handlesDrag()) return o;
    return nullptr;
}

void InputSystem::pointerDown(Vec2 p) {
    if (held_) endPress(); // a second press without a release: the first one ends unclicked
    pointer_ = p;
    pressPoint_ = p;
    held_ = true;
    dragging_ = false;
    pressed_ = {};
    dragTarget_ = {};
    Object* hit = hitTest(p);
    if (!hit) return;
    if (Button* b = buttonOf(*hit); b && b->interactable) {
        pressed_ = b->object().id();
        select(&b->object());
    }
    if (Object* d = dragHandlerOf(*hit)) dragTarget_ = d->id();
}

void InputSystem::pointerMove(Vec2 p) {
    pointer_ = p;
    if (!held_ || !world_.get(dragTarget_)) return;
    if (!dragging_) {
        Vec2 d = p - pressPoint_;
        if (d.x * d.x + d.y * d.y <= kDragThreshold * kDragThreshold) return;
        dragging_ = true;
        forEachDragHandler("onBeginDrag", [](Component& c) { c.onBeginDrag(); });
    }
    forEachDragHandler("onDrag", [](Component& c) { c.onDrag(); });
}

void InputSystem::pointerUp(Vec2 p) {
    if (!held_) return; // a release with no press before it
    pointer_ = p;
    if (dragging_) {
        endPress();
        return;
    }
    Button* b = liveButton(world_, pressed_);
    bool over = b && isSelfOrAncestor(&b->object(), hitTest(p));
    endPress();
    if (over) b->click();
}

void InputSystem::endPress() {
    if (dragging_) forEachDragHandler("onEndDrag", [](Component& c) { c.onEndDrag(); });
    held_ = false;
    dragging_ = false;
    pressed_ = {};
    dragTarget_ = {};
}

} // namespace eng
