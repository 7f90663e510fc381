#include "engine/core/world.hpp"

#include "engine/physics/contact_system.hpp"
#include "engine/ui/input_system.hpp"

#include <algorithm>
#include <cassert>

namespace eng {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.resumeAt = p.world->time() + seconds;
}

World::World(Services& services)
    : services_(services), links_(services), input_(std::make_unique<InputSystem>(*this)),
      contacts_(std::make_unique<ContactSystem>(*this)) {}

World::~World() {
    for (Timer& t : timers_)
        if (t.routine) t.routine.destroy();
    timers_.clear();
}

Object* World::get(ObjectId id) const {
    return objects_.get(id);
}

Object& World::allocate(std::string name) {
    auto [o, id] = objects_.make();
    o->world_ = this;
    o->id_ = id;
    o->name = std::move(name);
    return *o;
}

Object& World::create(std::string name, Object* parent, bool asTemplate) {
    Object& o = allocate(std::move(name));
    o.inScene_ = parent ? parent->inScene_ : !asTemplate;
    o.parent_ = parent;
    treeChanging();
    if (parent) {
        parent->children_.push_back(&o);
        parent->forgetUpdatesBelow();
    } else {
        (o.inScene_ ? sceneRoots_ : templateRoots_).push_back(&o);
    }
    return o;
}

Object* World::findTemplate(std::string_view name) const {
    for (Object* o : templateRoots_)
        if (o->name == name) return o;
    return nullptr;
}

// The map ends before any callback of the copy runs (a callback may copy again).
// The copy is part of the scene from the start (both callers put it there).
Object& World::copyAndRemap(const Object& source) {
    CopyMap map(copySources_, copyReferrers_);
    Object& copy = copyTree(source, nullptr, map);
    remapReferences(map, *this);
    return copy;
}

std::vector<Object*> World::copyTemplatesFrom(const World& content,
                                              const std::vector<const Object*>& roots) {
    assert(&content != this);
    std::vector<Object*> copies;
    copies.reserve(roots.size());
    CopyMap map(copySources_, copyReferrers_);
    for (const Object* root : roots) {
        assert(!root->inScene() && !root->parent() && &root->world() == &content);
        Object& copy = copyTree(*root, nullptr, map);
        markInScene(copy, false);
        templateRoots_.push_back(&copy);
        copies.push_back(&copy);
    }
    remapReferences(map, content);
    return copies;
}

World::CopyMap::~CopyMap() {
    for (std::size_t i = first; i < sources.size(); ++i)
        sources[i]->copyTarget_ = nullptr;
    sources.resize(first);
    referrers.resize(firstReferrer);
}

Object& World::copyTree(const Object& source, Object* parent, CopyMap& map) {
    auto [made, id] = objects_.makeWithSettingsOf(source);
    Object& copy = *made;
    copy.world_ = this;
    copy.id_ = id;
    source.copyTarget_ = &copy;
    map.sources.push_back(&source);
    copy.parent_ = parent;
    if (parent) parent->children_.push_back(&copy); // new, so nothing is known about it yet
    copy.inScene_ = true;
    copy.components_.reserve(source.components_.size());
    for (auto& c : source.components_) {
        auto clone = c->clone();
        clone->owner_ = &copy;
        if (clone->hasReferences()) map.referrers.push_back(clone.get());
        copy.components_.push_back(std::move(clone));
    }
    copy.children_.reserve(source.children_.size());
    for (const Object* child : source.children_)
        copyTree(*child, &copy, map);
    return copy;
}

// References into the copied tree move to the copy; references outside it stay.
void World::remapReferences(const CopyMap& map, const World& from) {
    auto remap = [&](ObjectId& id) {
        if (Object* o = from.get(id); o && o->copyTarget_) id = o->copyTarget_->id();
    };
    for (std::size_t i = map.firstReferrer; i < map.referrers.size(); ++i) {
        Component& c = *map.referrers[i];
        for (const FieldInfo* f : c.referenceFields()) {
            void* at = f->address(c);
            switch (f->kind) {
            case FieldKind::Object:
            case FieldKind::Component:
                remap(*static_cast<ObjectId*>(at));
                break;
            case FieldKind::ObjectList:
            case FieldKind::ComponentList:
                for (ObjectId& id : *static_cast<std::vector<ObjectId>*>(at))
                    remap(id);
                break;
            case FieldKind::Calls:
                for (Call& call : *static_cast<std::vector<Call>*>(at))
                    remap(call.target);
                break;
            default:
                break;
            }
        }
    }
}

void World::markInScene(Object& o, bool inScene) {
    o.inScene_ = inScene;
    for (Object* c : o.children())
        markInScene(*c, inScene);
}

Object& World::copyIntoScene(const Object& source, const Vec3* worldPosition, Object* parent) {
    Object& copy = copyAndRemap(source);
    copy.name += "(Clone)";
    if (worldPosition) {
        copy.localEuler = {};
        copy.setWorldPosition(*worldPosition);
    }
    treeChanging();
    sceneRoots_.push_back(&copy);
    if (parent) setParent(copy, parent, true);
    attachToScene(copy);
    return copy;
}

Object& World::instantiate(const Object& source) {
    return copyIntoScene(source, nullptr, nullptr);
}

Object& World::instantiate(const Object& source, Vec3 worldPosition) {
    return copyIntoScene(source, &worldPosition, nullptr);
}

Object& World::instantiate(const Object& source, Vec3 worldPosition, Object& parent) {
    return copyIntoScene(source, &worldPosition, &parent);
}

void World::detach(Object& o) {
    treeChanging();
    auto& siblings = o.parent_ ? o.parent_->children_ : (o.inScene_ ? sceneRoots_ : templateRoots_);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
    if (o.parent_) o.parent_->forgetUpdatesBelow();
    o.parent_ = nullptr;
}

static Vec2 worldScaleOf(const Object* o) {
    if (!o) return {1, 1};
    Affine2 m = o->worldMatrix();
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

void World::setParent(Object& child, Object* parent, bool keepWorldPlacement) {
    for (Object* p = parent; p; p = p->parent_)
        if (p == &child) return; // never under itself
    bool wasActive = child.activeInHierarchy();
    Vec3 worldPos = child.worldPosition();
    Vec3 worldEuler = child.worldEuler();
    Vec2 worldScale = worldScaleOf(&child);
    detach(child);
    child.parent_ = parent;
    bool inScene = parent ? parent->inScene_ : child.inScene_;
    if (inScene != child.inScene_) markInScene(child, inScene);
    if (parent) {
        parent->children_.push_back(&child);
        parent->forgetUpdatesBelow();
    } else {
        (child.inScene_ ? sceneRoots_ : templateRoots_).push_back(&child);
    }
    // The removal mark follows the tree: a child lifted out of a subtree on its way out stays
    // (and can be removed on its own later), one moved into such a subtree goes with it.
    ENG_INVARIANT(!parent || parent->inScene_ == child.inScene_, "a child is where its parent is");
    bool doomed = parent && parent->removalPending_;
    if (!doomed && child.removalPending_) doomed = queuedForRemoval(child);
    if (doomed != child.removalPending_) markRemoval(child, doomed);
    if (keepWorldPlacement) {
        Vec2 ps = worldScaleOf(parent);
        Vec3 pe = parent ? parent->worldEuler() : Vec3{};
        child.localEuler = worldEuler - pe;
        if (ps.x != 0) child.localScale.x = worldScale.x / ps.x;
        if (ps.y != 0) child.localScale.y = worldScale.y / ps.y;
        child.setWorldPosition(worldPos);
    }
    bool nowActive = child.activeInHierarchy();
    if (child.inScene_ && wasActive != nowActive) activationChanged(child, nowActive);
}

bool World::queuedForRemoval(const Object& o) const {
    return std::find(pendingRemoval_.begin(), pendingRemoval_.end(), o.id()) !=
           pendingRemoval_.end();
}

// Clearing stops at descendants removed on their own: they keep their marks.
void World::markRemoval(Object& o, bool pending) {
    o.removalPending_ = pending;
    for (Object* c : o.children_)
        if (pending || !queuedForRemoval(*c)) markRemoval(*c, pending);
}

// A mark that came from an ancestor is not enough: the object may be lifted out of it.
void World::remove(Object& object) {
    if (object.removalPending_ && queuedForRemoval(object)) return;
    markRemoval(object, true);
    pendingRemoval_.push_back(object.id());
}

void World::loadScene(const Object& scene) {
    for (Object* root : sceneRoots_)
        if (!root->keepAlive_) remove(*root);
    for (const Object* child : std::vector<Object*>(scene.children_)) {
        Object& copy = copyAndRemap(*child);
        treeChanging();
        sceneRoots_.push_back(&copy);
        attachToScene(copy);
    }
}

void World::wakeComponent(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        if (c.hasHook(Component::kAwake)) guard(c, "awake", [&] { c.awake(); });
    }
    if (c.hasHook(Component::kOnEnable) && c.enabled && c.owner_->activeInHierarchy() &&
        !c.owner_->removalPending_)
        guard(c, "onEnable", [&] { c.onEnable(); });
    if (!c.started_) pendingStart_.push_back(c.owner_->id());
}

void World::awakeTree(Object& o) {
    if (!o.active_) return;
    // Components may add objects while they wake; index the list afresh each time.
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        wakeComponent(*o.components_[i]);
    forEachChildAsItStands(o, [&](Object& c) {
        if (c.parent_ == &o) awakeTree(c);
    });
}

// The children as they stand now: a callback on the way may change the list, or walk another
// tree, which stacks its own list above this one and takes it off again.
template <class F> void World::forEachChildAsItStands(const Object& o, F&& visit) {
    if (o.children_.empty()) return;
    const std::size_t first = walkStack_.size();
    walkStack_.insert(walkStack_.end(), o.children_.begin(), o.children_.end());
    const std::size_t end = walkStack_.size();
    for (std::size_t i = first; i < end; ++i)
        visit(*walkStack_[i]);
    walkStack_.resize(first);
}

void World::attachToScene(Object& object) {
    if (object.activeInHierarchy()) awakeTree(object);
}

void World::activationChanged(Object& o, bool nowActive) {
    if (nowActive) {
        awakeTree(o);
        return;
    }
    // One pass down the tree, past objects that were off already. `o` itself was just switched
    // off (or moved under an inactive parent): it is visited even so.
    auto switchOff = [&](auto& self, Object& x, bool isTop) -> void {
        if (!isTop && !x.active_) return;
        for (auto& c : x.components_)
            if (c->awoken_ && c->enabled) guard(*c, "onDisable", [&] { c->onDisable(); });
        for (Object* child : x.children_)
            self(self, *child, false);
    };
    switchOff(switchOff, o, true);
}

void World::step(double dt) {
    ++frame_;
    time_ += dt;
    deltaTime_ = static_cast<float>(dt);
    input_->processEvents();
    runStarts();
    runUpdates();
    runStarts(); // objects made during the per-frame pass start before contacts see them
    contacts_->step();
    runTimers();
    runRemovals();
}

// A component that is switched off (enabled = false) when its turn comes waits, and starts in
// the first frame in which it is on.
void World::runStarts() {
    // The three lists keep their storage from frame to frame.
    std::vector<ObjectId>& waiting = startsWaiting_;
    std::vector<ObjectId>& batch = startBatch_;
    waiting.clear();
    while (!pendingStart_.empty()) {
        batch.clear();
        batch.swap(pendingStart_);
        // An object is listed once per component woken; a visit that called nothing changed
        // nothing another visit would see, so the same object again right after it only waits
        // again (or not) as it did.
        ObjectId last{};
        bool lastQuiet = false, lastWaited = false;
        for (ObjectId id : batch) {
            if (lastQuiet && id == last) {
                if (lastWaited) waiting.push_back(id);
                continue;
            }
            last = id;
            lastQuiet = true;
            lastWaited = false;
            Object* o = get(id);
            if (!o || o->removalPending_ || !o->activeInHierarchy()) continue;
            bool wait = false;
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                if (c.started_ || !c.awoken_) continue;
                if (!c.enabled) {
                    wait = true;
                    continue;
                }
                c.started_ = true;
                if (c.hasHook(Component::kStart)) {
                    lastQuiet = false;
                    guard(c, "start", [&] { c.start(); });
                }
            }
            lastWaited = wait;
            if (wait) waiting.push_back(id);
        }
    }
    pendingStart_.swap(waiting);
}

void World::invoke(Component& target, std::string_view method, double seconds) {
    timers_.push_back(
        {time_ + seconds, timerOrder_++, target.object().id(), &target, std::string(method), {}});
}

void World::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().world = this;
    Timer t{time_, timerOrder_++, owner.object().id(), &owner, {}, h};
    resume(t);
}

// Runs a routine to its next wait; keeps it while it waits, ends it when done or failed.
void World::resume(Timer& t) {
    t.routine.resume();
    auto& p = t.routine.promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            reportError(t.component->object(), t.component->typeName(), "routine", e.what());
        } catch (...) {
            reportError(t.component->object(), t.component->typeName(), "routine", "failed");
        }
        t.routine.destroy();
        return;
    }
    if (t.routine.done()) {
        t.routine.destroy();
        return;
    }
    timers_.push_back({p.resumeAt, timerOrder_++, t.owner, t.component, {}, t.routine});
}

void World::runTimers() {
    const std::uint64_t limit = timerOrder_; // what this phase schedules waits for the next one
    for (;;) {
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->order >= limit || it->due > time_ + 1e-9) continue;
            if (best == timers_.end() || it->due < best->due ||
                (it->due == best->due && it->order < best->order))
                best = it;
        }
        if (best == timers_.end()) return;
        Timer t = std::move(*best);
        timers_.erase(best);
        if (!get(t.owner)) {
            if (t.routine) t.routine.destroy();
            continue;
        }
        if (t.routine) {
            resume(t);
            continue;
        }
        const MethodTable::Fn* fn = t.component->methods().find(t.method);
        if (!fn) {
            reportError(t.component->object(), t.component->typeName(), "invoke",
                        "no method named " + t.method);
            continue;
        }
        Component& c = *t.component;
        guard(c, t.method, [&] { (*fn)(c, {}); });
    }
}

void World::destroyTree(Object& o) {
    forEachChildAsItStands(o, [&](Object& c) { destroyTree(c); });
    if (!o.inScene_) return;
    // Whether the object is active matters only to a type with an onDisable.
    bool needsActive = false;
    for (auto& c : o.components_)
        needsActive |= c->hasHook(Component::kOnDisable);
    bool active = needsActive && o.activeInHierarchy();
    for (auto& c : o.components_) {
        if (!c->awoken_) continue;
        if (active && c->enabled && c->hasHook(Component::kOnDisable))
            guard(*c, "onDisable", [&] { c->onDisable(); });
        if (c->hasHook(Component::kOnDestroy)) guard(*c, "onDestroy", [&] { c->onDestroy(); });
    }
}

// Lists the subtree parents first (the order of destruction) and retires its ids children
// first (the order in which the freed slots are handed out again).
void World::retireSubtree(Object& o) {
    removedObjects_.push_back(&o);
    for (Object* c : o.children_)
        retireSubtree(*c);
    objects_.retire(o.id_);
}

void World::runRemovals() {
    while (!pendingRemoval_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(pendingRemoval_);
        for (ObjectId id : batch) {
            Object* o = get(id);
            if (!o) continue;
            destroyTree(*o);
            detach(*o);
            // The whole subtree stops resolving before any of it is destroyed.
            removedObjects_.clear();
            retireSubtree(*o);
            for (Object* x : removedObjects_)
                objects_.destroy(*x);
            removedObjects_.clear();
            objects_.recycleRetired();
        }
    }
    // Routines and delayed calls end with their object.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](Timer& t) {
                                     if (get(t.owner)) return false;
                                     if (t.routine) t.routine.destroy();
                                     return true;
                                 }),
                  timers_.end());
}

void World::reportError(const Object& object, std::string_view type, std::string_view what,
                        std::string_view reason) {
    std::string line = object.path();
    line += ": ";
    line += type;
    line += ".";
    line += what;
    line += ": ";
    line += reason;
    log().error(line);
}

void World::call(const Call& call) {
    Object* target = get(call.target);
    if (!target) {
        log().error("call " + call.method + ": its target object is missing");
        return;
    }
    auto dot = call.method.find('.');
    std::string type = call.method.substr(0, dot);
    std::string method = dot == std::string::npos ? "" : call.method.substr(dot + 1);
    Component* c = target->getByTypeName(type);
    if (!c) {
        log().error(target->path() + ": call " + call.method + ": no " + type + " here");
        return;
    }
    const MethodTable::Fn* fn = c->methods().find(method);
    if (!fn) {
        reportError(*target, type, method, "no such method");
        return;
    }
    guard(*c, method, [&] { (*fn)(*c, call.arg); });
}

void World::visitActive(const std::function<void(Object&)>& fn) const {
    std::function<void(Object&)> visit = [&](Object& o) {
        if (!o.active_) return;
        fn(o);
        for (Object* c : o.children_)
            visit(*c);
    };
    for (Object* root : sceneRoots_)
        visit(*root);
}

} // namespace eng
