#include "engine/ui/input_system.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/hit_from_top.hpp"

#include <algorithm>

namespace eng {

InputSystem::InputSystem(World& world) : world_(world) {}

void InputSystem::pushPointer(PointerEvent e) {
    ObjectId seen;
    if (e.kind == PointerEvent::Kind::Down)
        if (Object* hit = hitTest(e.position)) seen = hit->id();
    Pending p{};
    p.pointer = e;
    p.seen = seen;
    pending_.push_back(p);
}

void InputSystem::pushKey(int keyCode, bool down) {
    Pending e{};
    e.isKey = true;
    e.key = keyCode;
    e.down = down;
    pending_.push_back(e);
}

void InputSystem::processEvents() {
    keysDown_.clear();
    checkHeldPress();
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
            pointerDown(e.pointer.position, e.seen);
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

// Handlers of gone owners go on each add as well as on each key: a game played by touch alone
// opens overlay after overlay without a key ever being pressed.
void InputSystem::dropGoneModalKeyHandlers() {
    std::erase_if(modalKeyHandlers_, [&](const auto& h) { return !world_.alive(h.first); });
}

void InputSystem::addModalKeyHandler(ObjectId owner, KeyHandler handler) {
    dropGoneModalKeyHandlers();
    modalKeyHandlers_.emplace_back(owner, std::move(handler));
}

bool InputSystem::takenByModalLayer(int code) {
    dropGoneModalKeyHandlers();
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
    return topmostHitAt(world_, point);
}

void InputSystem::removeCanvas(const Canvas& canvas) {
    std::erase(canvases_, &canvas);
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

// The roots that hold a canvas and are on screen, in tree order: a screen switch or an overlay
// opening or closing changes them.
std::vector<ObjectId> InputSystem::canvasLayers() const {
    std::vector<ObjectId> layers;
    for (const Object* root : world_.roots())
        if (root->activeSelf() && !root->removalPending() && root->get<Canvas>())
            layers.push_back(root->id());
    return layers;
}

bool InputSystem::layersAsWhenPressed() const {
    std::size_t i = 0;
    for (const Object* root : world_.roots())
        if (root->activeSelf() && !root->removalPending() && root->get<Canvas>()) {
            if (i == pressLayers_.size() || pressLayers_[i] != root->id()) return false;
            ++i;
        }
    return i == pressLayers_.size();
}

// Whether something that takes the pointer at `point` is drawn above `origin` (and is not part
// of it). An origin that is no longer drawn counts as covered.
bool InputSystem::coveredAt(Vec2 point, const Object& origin) const {
    return eng::coveredAt(world_, point, origin);
}

// What a tap presses, as the player tells it: the control (the button, else the picture) and the
// screen it is on. A key rebuilt in its place is the same key; another control there is not.
static std::string controlUnder(Object* hit) {
    if (!hit) return {};
    Button* b = buttonOf(*hit);
    const Object* control = b ? &b->object() : hit;
    const Object* root = control;
    while (root->parent())
        root = root->parent();
    return root->name + "/" + control->name;
}

bool InputSystem::secondTapOnChangedView(Vec2 p, Object* hit) const {
    if (!lastTap_.valid || world_.time() - lastTap_.time > kDoubleTapSeconds) return false;
    Vec2 d = p - lastTap_.point;
    if (d.x * d.x + d.y * d.y > kDoubleTapSlop * kDoubleTapSlop) return false;
    return controlUnder(hit) != lastTap_.control;
}

void InputSystem::pointerDown(Vec2 p, ObjectId seen) {
    if (held_) endPress(); // a second press without a release: the first one ends unclicked
    pointer_ = p;
    pressPoint_ = p;
    held_ = true;
    dragging_ = false;
    pressed_ = {};
    dragTarget_ = {};
    origin_ = {};
    live_ = false;
    Object* hit = hitTest(p);
    ObjectId hitId = hit ? hit->id() : ObjectId{};
    if (hitId != seen || secondTapOnChangedView(p, hit)) {
        ++droppedPresses_;
        lastTap_.valid = false;
        return;
    }
    live_ = true;
    pressLayers_ = canvasLayers();
    if (!hit) return;
    origin_ = hitId;
    if (Button* b = buttonOf(*hit); b && b->interactable) {
        pressed_ = b->object().id();
        select(&b->object());
    }
    if (Object* d = dragHandlerOf(*hit)) dragTarget_ = d->id();
    if (!pressed_ && !dragTarget_) unanswered_ = {unanswered_.serial + 1, p};
}

// Once a frame and before each event: a held press whose screen changed under it is dropped.
void InputSystem::checkHeldPress() {
    if (!held_ || !live_) return;
    bool keep = layersAsWhenPressed();
    if (keep && origin_) {
        Object* origin = world_.get(origin_);
        if (!origin || origin->removalPending() || !origin->activeInHierarchy())
            keep = false;
        else if (!dragging_ && coveredAt(pressPoint_, *origin))
            keep = false;
    }
    if (!keep) dropPress();
}

void InputSystem::dropPress() {
    ++droppedPresses_;
    if (dragging_) forEachDragHandler("onEndDrag", [](Component& c) { c.onEndDrag(); });
    live_ = false;
    dragging_ = false;
    pressed_ = {};
    dragTarget_ = {};
    origin_ = {};
    lastTap_.valid = false;
}

void InputSystem::pointerMove(Vec2 p) {
    pointer_ = p;
    checkHeldPress();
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
    checkHeldPress();
    if (dragging_ || !live_) {
        endPress();
        return;
    }
    if (dragTarget_ && !pressed_) unanswered_ = {unanswered_.serial + 1, pressPoint_};
    Button* b = liveButton(world_, pressed_);
    bool over = b && isSelfOrAncestor(&b->object(), hitTest(p));
    lastTap_ = {true, world_.time(), pressPoint_, controlUnder(world_.get(origin_))};
    endPress();
    if (!over) return;
    lastClick_ = {b->object().id(), world_.time()};
    b->click();
}

Object* InputSystem::clickedButton(double withinSeconds, double& since) const {
    Object* o = world_.get(lastClick_.button);
    since = world_.time() - lastClick_.time;
    if (!o || o->removalPending() || !o->activeInHierarchy() || since > withinSeconds)
        return nullptr;
    return o;
}

void InputSystem::endPress() {
    if (dragging_) forEachDragHandler("onEndDrag", [](Component& c) { c.onEndDrag(); });
    held_ = false;
    dragging_ = false;
    live_ = false;
    pressed_ = {};
    dragTarget_ = {};
    origin_ = {};
}

} // namespace eng
