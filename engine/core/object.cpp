#include "engine/core/object.hpp"

#include "engine/core/world.hpp"

#include <cmath>

namespace eng {

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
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

// Names may themselves contain "/" ("shoes/dressStorebtn"), so each step tries every child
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

Vec2 Object::anchorReference() const {
    if (!hasRect_ || !parent_ || !parent_->hasRect_) return {};
    Rect r = parent_->localRect();
    Vec2 a{rect_.anchorMin.x + (rect_.anchorMax.x - rect_.anchorMin.x) * rect_.pivot.x,
           rect_.anchorMin.y + (rect_.anchorMax.y - rect_.anchorMin.y) * rect_.pivot.y};
    return {r.x + r.w * a.x, r.y + r.h * a.y};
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

Affine2 Object::worldMatrix() const {
    Affine2 m = localMatrix();
    for (const Object* o = parent_; o; o = o->parent_)
        m = o->localMatrix() * m;
    return m;
}

Vec3 Object::worldPosition() const {
    Vec3 local = localPosition();
    if (!parent_) return local;
    Vec2 p = parent_->worldMatrix().apply({local.x, local.y});
    return {p.x, p.y, parent_->worldPosition().z + local.z};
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
    components_.push_back(std::move(c));
    if (inScene_ && activeInHierarchy()) world_->wakeComponent(ref);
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
