#include "engine/physics/contact_system.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/box_shape.hpp"

#include <algorithm>

namespace eng {

namespace {

// The key of a pair does not depend on which of the two came first in the tree, so a pair
// keeps its key when objects are reordered.
bool before(ObjectId a, ObjectId b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

} // namespace

void ContactSystem::removeShape(BoxShape& shape) {
    shapes_.erase(std::remove(shapes_.begin(), shapes_.end(), &shape), shapes_.end());
}

namespace {

// Where `o` stands in tree order: its index under each ancestor, from the top level down.
void treePathOf(const World& world, const Object& o, std::vector<std::uint32_t>& path) {
    path.clear();
    for (const Object* at = &o; at; at = at->parent()) {
        const auto& siblings = at->parent() ? at->parent()->children() : world.roots();
        auto it = std::find(siblings.begin(), siblings.end(), at);
        path.push_back(static_cast<std::uint32_t>(it - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
}

} // namespace

// One shape per object: the first BoxShape that takes part. Objects waiting for removal are
// already gone as far as contacts are concerned. The entries come in tree order, as a walk of
// the tree would list them.
void ContactSystem::collect() {
    entries_.clear();
    std::size_t used = 0;
    for (BoxShape* shape : shapes_) {
        const Object& o = shape->object();
        if (!shape->takesPart() || !o.inScene() || o.removalPending() || !o.activeInHierarchy())
            continue;
        if (candidates_.size() <= used) candidates_.emplace_back();
        Candidate& c = candidates_[used++];
        treePathOf(world_, o, c.treePath);
        const auto& list = o.components();
        c.component = static_cast<std::size_t>(
            std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == shape; }) -
            list.begin());
        c.shape = shape;
    }
    if (used < 2) return; // nothing can touch
    std::sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(used),
              [](const Candidate& a, const Candidate& b) {
                  return a.treePath != b.treePath ? a.treePath < b.treePath
                                                  : a.component < b.component;
              });
    const Object* last = nullptr;
    for (std::size_t i = 0; i < used; ++i) {
        const Object& o = candidates_[i].shape->object();
        if (&o == last) continue; // a later shape of the same object
        last = &o;
        if (std::optional<Rect> box = candidates_[i].shape->worldBox())
            entries_.push_back({o.id(), *box, o.get<Body>() != nullptr});
    }
}

void ContactSystem::step() {
    collect();
    nowTouching_.clear();
    begun_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        for (std::size_t j = i + 1; j < entries_.size(); ++j) {
            const Entry& b = entries_[j];
            if (!(a.body || b.body) || !a.box.overlaps(b.box)) continue;
            Pair key =
                before(a.object, b.object) ? Pair{a.object, b.object} : Pair{b.object, a.object};
            nowTouching_.insert(key);
            if (!touching_.count(key)) begun_.push_back({a.object, b.object});
        }
    }
    // Pairs that parted, or whose objects were switched off or removed, drop out here: the
    // set holds only what overlaps now, so no stale id outlives this step.
    touching_.swap(nowTouching_);

    // Callbacks may move, switch off or remove objects; each delivery looks its objects up
    // afresh, and what they change is seen at the next step.
    for (const Pair& p : begun_) {
        deliver(p.first, p.second);
        deliver(p.second, p.first);
    }
}

// Every component of `to` hears of the contact, a disabled one too: switching a component off
// stops its per-frame work, not its part in what happens to its object.
void ContactSystem::deliver(ObjectId to, ObjectId other) {
    Object* target = world_.get(to);
    if (!target) return;
    for (std::size_t i = 0; i < target->components().size(); ++i) {
        Object* o = world_.get(other);
        if (!o) return;
        Component& c = *target->components()[i];
        world_.guard(c, "onContactBegin", [&] { c.onContactBegin(*o); });
    }
}

} // namespace eng
