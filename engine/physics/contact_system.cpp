#include "engine/physics/contact_system.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/box_shape.hpp"

namespace eng {

namespace {

// The key of a pair does not depend on which of the two came first in the tree, so a pair
// keeps its key when objects are reordered.
bool before(ObjectId a, ObjectId b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

} // namespace

// One shape per object: the first BoxShape that takes part. Objects waiting for removal are
// already gone as far as contacts are concerned.
void ContactSystem::collect() {
    entries_.clear();
    world_.visitActive([&](Object& o) {
        if (o.removalPending()) return;
        for (auto& c : o.components()) {
            auto* shape = componentAs<BoxShape>(c.get());
            if (!shape || !shape->takesPart()) continue;
            if (std::optional<Rect> box = shape->worldBox())
                entries_.push_back({o.id(), *box, o.get<Body>() != nullptr});
            return;
        }
    });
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
