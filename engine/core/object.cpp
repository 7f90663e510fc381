#include "engine/core/object.hpp"

#include "engine/core/world.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

Object::Object(SettingsOf from)
    : name(from.source.name), localScale(from.source.localScale),
      localEuler(from.source.localEuler), active_(from.source.active_),
      anyUpdates_(from.source.anyUpdates_), anyDrawn_(from.source.anyDrawn_),
      position_(from.source.position_), rect_(from.source.rect_), hasRect_(from.source.hasRect_) {}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    if (world_) world_->treeChanging();
    active_ = active;
    bool now = activeInHierarchy();
    if (inScene_ && was != now) world_->activationChanged(*this, now);
}

std::string Object::path() const {
    std::string p = name;
    for (const Object* o = parent_; o; o = o->parent_)
        p = o->name + "/" + p;
    return p;
}

Object* Object::child(std::string_view childName) const {
    for (Object* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

// Names may themselves contain "/" ("in/out button"), so each step tries every child
// whose name is a whole-segment prefix of what is left of the path.
Object* Object::find(std::string_view relativePath) const {
    if (relativePath.empty() || relativePath == ".") return const_cast<Object*>(this);
    for (Object* c : children_) {
        std::string_view n = c->name;
        if (relativePath.substr(0, n.size()) != n) continue;
        if (relativePath.size() == n.size()) return c;
        if (relativePath[n.size()] != '/') continue;
        if (Object* found = c->find(relativePath.substr(n.size() + 1))) return found;
    }
    return nullptr;
}

namespace {

// One axis of a child's anchor point in its parent's rectangle [start, start + length]: an
// anchor at a point keeps the parent's insets on the side it leans to, a span ignores them.
float anchorOnAxis(float anchorMin, float anchorMax, float pivot, float start, float length,
                   float insetLow, float insetHigh) {
    if (anchorMin != anchorMax)
        return start + length * (anchorMin + (anchorMax - anchorMin) * pivot);
    return start + length * anchorMin + insetLow * std::max(0.0f, 1 - 2 * anchorMin) -
           insetHigh * std::max(0.0f, 2 * anchorMin - 1);
}

Vec2 anchorIn(const RectLayout& child, const Rect& r, const Insets& in) {
    return {anchorOnAxis(child.anchorMin.x, child.anchorMax.x, child.pivot.x, r.x, r.w, in.left,
                         in.right),
            anchorOnAxis(child.anchorMin.y, child.anchorMax.y, child.pivot.y, r.y, r.h, in.bottom,
                         in.top)};
}

// What of the parent's insets reaches into a child's rectangle (at `lowerLeft`, `size` in the
// parent's rectangle `r`), besides the child's own; a scaled or turned child passes nothing on.
// A child reaching past its parent's edge passes on no more than the parent's inset there: the
// part outside is not a notch, and counting it would pull an off-screen good's badge along the
// screen's edge.
Insets passedOn(const Insets& parent, const Rect& r, Vec2 lowerLeft, Vec2 size, Vec3 scale,
                Vec3 euler, const Insets& own) {
    if (scale.x != 1 || scale.y != 1 || euler.x != 0 || euler.y != 0 || euler.z != 0) return own;
    auto reach = [](float inset, float gap) { return std::min(inset, inset - gap); };
    return {std::max(own.left, reach(parent.left, lowerLeft.x - r.x)),
            std::max(own.bottom, reach(parent.bottom, lowerLeft.y - r.y)),
            std::max(own.right, reach(parent.right, r.x + r.w - lowerLeft.x - size.x)),
            std::max(own.top, reach(parent.top, r.y + r.h - lowerLeft.y - size.y))};
}

} // namespace

Vec2 Object::anchorReference() const {
    if (!hasRect_ || !parent_ || !parent_->hasRect_) return {};
    parent_->refreshPlacementChain();
    return anchorIn(rect_, parent_->localRect(), parent_->placement_.insets);
}

Vec2 Object::rectSize() const {
    if (!hasRect_) return {};
    if (!parent_ || !parent_->hasRect_) return rect_.sizeDelta;
    Vec2 p = parent_->rectSize();
    return {p.x * (rect_.anchorMax.x - rect_.anchorMin.x) + rect_.sizeDelta.x,
            p.y * (rect_.anchorMax.y - rect_.anchorMin.y) + rect_.sizeDelta.y};
}

Rect Object::localRect() const {
    Vec2 s = rectSize();
    return {-rect_.pivot.x * s.x, -rect_.pivot.y * s.y, s.x, s.y};
}

Vec3 Object::localPosition() const {
    if (!hasRect_) return position_;
    Vec2 p = anchorReference() + rect_.anchoredPosition;
    return {p.x, p.y, position_.z};
}

void Object::setLocalPosition(Vec3 p) {
    if (hasRect_) {
        rect_.anchoredPosition = Vec2{p.x, p.y} - anchorReference();
        position_.z = p.z;
    } else {
        position_ = p;
    }
}

Affine2 Object::localMatrix() const {
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    Vec3 p = localPosition();
    // A turn about x or y shows, in a flat world, as a squeeze of the other axis.
    Vec2 s{localScale.x * std::cos(localEuler.y * kDeg),
           localScale.y * std::cos(localEuler.x * kDeg)};
    return Affine2::trs({p.x, p.y}, localEuler.z, s);
}

namespace {

// Eight bytes at a time, inlined: the cache check runs for every object of every frame.
template <class T> std::uint64_t differentBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(std::uint32_t) == 0);
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    std::uint64_t diff = 0;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= sizeof(T); i += sizeof(std::uint64_t)) {
        std::uint64_t wa, wb;
        std::memcpy(&wa, pa + i, sizeof wa);
        std::memcpy(&wb, pb + i, sizeof wb);
        diff |= wa ^ wb;
    }
    if (i < sizeof(T)) {
        std::uint32_t wa, wb;
        std::memcpy(&wa, pa + i, sizeof wa);
        std::memcpy(&wb, pb + i, sizeof wb);
        diff |= wa ^ wb;
    }
    return diff;
}

std::uint64_t nextPlacementStamp() {
    static std::uint64_t stamp = 0; // objects are placed on the main thread only
    return ++stamp;
}
} // namespace

bool Object::placementCurrent() const {
    const PlacementInputs& in = placement_.inputs;
    const std::uint64_t parentStamp = parent_ ? parent_->placement_.stamp : 0;
    if (placement_.stamp == 0 || in.parentStamp != parentStamp) return false;
    return (differentBits(in.position, position_) | differentBits(in.rect, rect_) |
            differentBits(in.scale, localScale) | differentBits(in.euler, localEuler) |
            (in.hasRect ^ static_cast<std::uint32_t>(hasRect_))) == 0;
}

void Object::refreshPlacement() const {
    if (placementCurrent()) return;
    placement_.inputs = {position_,  rect_,    localScale,
                         localEuler, hasRect_, parent_ ? parent_->placement_.stamp : 0};
    // The same arithmetic as rectSize() and localMatrix(), from the parent's cached size.
    Vec2 size{};
    Vec2 anchor{};
    Insets insets = rect_.childInsets;
    if (hasRect_) {
        if (!parent_ || !parent_->hasRect_) {
            size = rect_.sizeDelta;
        } else {
            Vec2 p = parent_->placement_.size;
            size = {p.x * (rect_.anchorMax.x - rect_.anchorMin.x) + rect_.sizeDelta.x,
                    p.y * (rect_.anchorMax.y - rect_.anchorMin.y) + rect_.sizeDelta.y};
            const Vec2 pivot = parent_->rect_.pivot;
            const Rect r{-pivot.x * p.x, -pivot.y * p.y, p.x, p.y};
            const Insets& outer = parent_->placement_.insets;
            anchor = anchorIn(rect_, r, outer);
            Vec2 at = anchor + rect_.anchoredPosition;
            Vec2 lowerLeft{at.x - rect_.pivot.x * size.x, at.y - rect_.pivot.y * size.y};
            insets = passedOn(outer, r, lowerLeft, size, localScale, localEuler, insets);
        }
    }
    placement_.size = size;
    placement_.insets = insets;
    Vec2 p = hasRect_ ? anchor + rect_.anchoredPosition : position_.xy();
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    Vec2 s{localScale.x * std::cos(localEuler.y * kDeg),
           localScale.y * std::cos(localEuler.x * kDeg)};
    placement_.local = Affine2::trs(p, localEuler.z, s);
    placement_.world = parent_ ? parent_->placement_.world * placement_.local : placement_.local;
    placement_.worldZ = parent_ ? parent_->placement_.worldZ + position_.z : position_.z;
    placement_.stamp = nextPlacementStamp();
}

// Parents first: each object's refresh relies on its parent's.
void Object::refreshPlacementChain() const {
    if (parent_) parent_->refreshPlacementChain();
    refreshPlacement();
}

Affine2 Object::worldMatrix() const {
    refreshPlacementChain();
    return placement_.world;
}

// The world matrix's translation is the parent's matrix applied to the local position, with
// the same arithmetic; z adds up the local z of the chain.
Vec3 Object::worldPosition() const {
    refreshPlacementChain();
    return {placement_.world.tx, placement_.world.ty, placement_.worldZ};
}

void Object::setWorldPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    Vec2 local = parent_->worldMatrix().inverse().apply({p.x, p.y});
    setLocalPosition({local.x, local.y, p.z - parent_->worldPosition().z});
}

Vec3 Object::worldEuler() const {
    Vec3 e = localEuler;
    for (const Object* o = parent_; o; o = o->parent_)
        e = e + o->localEuler;
    return e;
}

Component* Object::getByTypeName(std::string_view type) const {
    for (auto& c : components_)
        if (c->typeName() == type) return c.get();
    return nullptr;
}

void Object::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    if (ref.hasUpdate()) {
        if (world_) world_->treeChanging(); // the update pass plans its components again
        if (!anyUpdates_) {
            anyUpdates_ = true;
            forgetUpdatesBelow();
        }
    }
    if (ref.drawn() && !anyDrawn_) {
        anyDrawn_ = true;
        forgetUpdatesBelow();
    }
    components_.push_back(std::move(c));
    if (inScene_ && activeInHierarchy()) world_->wakeComponent(ref);
}

bool Object::learnUpdatesBelow() const {
    bool children = false;
    bool draws = anyDrawn_;
    for (const Object* c : children_) {
        children = c->updatesBelow() || children; // every child becomes known
        draws = draws || c->drawsBelow_;
    }
    const bool updates = anyUpdates_ || children;
    childrenUpdate_ = children;
    updatesBelow_ = updates;
    drawsBelow_ = draws;
    updatesBelowKnown_ = true;
    return updates;
}

void Object::forgetUpdatesBelow() {
    for (Object* o = this; o && o->updatesBelowKnown_; o = o->parent_)
        o->updatesBelowKnown_ = false;
}

World& Component::world() const {
    return owner_->world();
}

void Component::invoke(std::string_view name, double seconds) {
    world().invoke(*this, name, seconds);
}

void Component::startRoutine(Routine routine) {
    world().startRoutine(*this, std::move(routine));
}

Object& Component::need(ObjectId ref, std::string_view what) const {
    Object* o = world().get(ref);
    if (!o) fail(std::string(what) + " is missing");
    return *o;
}

} // namespace eng
