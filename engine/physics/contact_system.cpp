#include "engine/physics/contact_system.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/box_shape.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr std::uint32_t kNoPath = ~std::uint32_t{0};

std::uint64_t packed(ObjectId id) {
    return (std::uint64_t{id.index} << 32) | id.generation;
}

// The key of a pair does not depend on which of the two came first in the tree, so a pair
// keeps its key when objects are reordered.
std::pair<std::uint64_t, std::uint64_t> keyOf(ObjectId a, ObjectId b) {
    std::uint64_t pa = packed(a), pb = packed(b);
    return pa < pb ? std::pair{pa, pb} : std::pair{pb, pa};
}

// Whether `shape` is the first shape of its object that takes part: an object touches with
// that one only.
bool firstTakingPart(const BoxShape& shape) {
    for (const auto& c : shape.object().components()) {
        if (c.get() == &shape) return true;
        if (auto* earlier = componentAs<BoxShape>(c.get()); earlier && earlier->takesPart())
            return false;
    }
    return false;
}

// A box with a NaN edge overlaps nothing (every comparison with it is false); the sweep sorts
// by edges, so such boxes stay out of it.
bool comparable(const Rect& r) {
    return !std::isnan(r.x) && !std::isnan(r.y) && !std::isnan(r.x + r.w) && !std::isnan(r.y + r.h);
}

} // namespace

void ContactSystem::removeShape(BoxShape& shape) {
    shapes_.erase(std::remove(shapes_.begin(), shapes_.end(), &shape), shapes_.end());
}

// One entry per object that takes part: objects waiting for removal are already gone as far as
// contacts are concerned.
void ContactSystem::collect() {
    entries_.clear();
    for (BoxShape* shape : shapes_) {
        const Object& o = shape->object();
        if (!shape->takesPart() || !o.inScene() || o.removalPending() || !o.activeInHierarchy())
            continue;
        if (!firstTakingPart(*shape)) continue;
        if (std::optional<Rect> box = shape->worldBox(); box && comparable(*box))
            entries_.push_back({&o, *box, o.get<Body>() != nullptr});
    }
}

// The boxes' centres spread further along this axis: sweeping along it compares fewer pairs.
bool ContactSystem::widerAcrossY() const {
    double sum[2] = {0, 0}, squares[2] = {0, 0};
    for (const Entry& e : entries_) {
        const double c[2] = {e.box.x + e.box.w * 0.5, e.box.y + e.box.h * 0.5};
        for (int axis = 0; axis < 2; ++axis) {
            sum[axis] += c[axis];
            squares[axis] += c[axis] * c[axis];
        }
    }
    const double n = static_cast<double>(entries_.size());
    return squares[1] - sum[1] * sum[1] / n > squares[0] - sum[0] * sum[0] / n;
}

// Sort and sweep along the axis the boxes spread over most: an entry can overlap only those
// after it whose near edge lies before its far edge.
void ContactSystem::sweep() {
    const bool alongY = widerAcrossY();
    auto nearEdge = [alongY](const Rect& r) { return alongY ? r.y : r.x; };
    std::sort(entries_.begin(), entries_.end(),
              [&](const Entry& a, const Entry& b) { return nearEdge(a.box) < nearEdge(b.box); });
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        const float farEdge = alongY ? a.box.y + a.box.h : a.box.x + a.box.w;
        for (std::size_t j = i + 1; j < entries_.size() && nearEdge(entries_[j].box) < farEdge;
             ++j) {
            const Entry& b = entries_[j];
            if (!(a.body || b.body) || !a.box.overlaps(b.box)) continue;
            PairKey key = keyOf(a.object->id(), b.object->id());
            nowTouching_.push_back(key);
            if (!std::binary_search(touching_.begin(), touching_.end(), key))
                begunEntries_.emplace_back(static_cast<std::uint32_t>(i),
                                           static_cast<std::uint32_t>(j));
        }
    }
}

void ContactSystem::learnTreePath(std::uint32_t entry) {
    std::uint32_t& slot = pathOfEntry_[entry];
    if (slot != kNoPath) return;
    slot = pathsUsed_++;
    if (treePaths_.size() <= slot) treePaths_.resize(slot + 1);
    std::vector<std::uint32_t>& path = treePaths_[slot];
    path.clear();
    for (const Object* at = entries_[entry].object; at; at = at->parent()) {
        const auto& siblings = at->parent() ? at->parent()->children() : world_.roots();
        auto it = std::find(siblings.begin(), siblings.end(), at);
        path.push_back(static_cast<std::uint32_t>(it - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
}

// The pairs that began, each first object first in tree order, in tree order of the first
// objects and then of the second.
void ContactSystem::orderBegun() {
    begun_.clear();
    if (begunEntries_.empty()) return;
    pathOfEntry_.assign(entries_.size(), kNoPath);
    pathsUsed_ = 0;
    for (const auto& [first, second] : begunEntries_) {
        learnTreePath(first);
        learnTreePath(second);
    }
    auto path = [&](std::uint32_t entry) -> const std::vector<std::uint32_t>& {
        return treePaths_[pathOfEntry_[entry]];
    };
    for (auto& [first, second] : begunEntries_)
        if (path(second) < path(first)) std::swap(first, second);
    std::sort(begunEntries_.begin(), begunEntries_.end(), [&](const auto& x, const auto& y) {
        if (x.first != y.first) return path(x.first) < path(y.first);
        return path(x.second) < path(y.second);
    });
    for (const auto& [first, second] : begunEntries_)
        begun_.emplace_back(entries_[first].object->id(), entries_[second].object->id());
}

void ContactSystem::step() {
    collect();
    nowTouching_.clear();
    begunEntries_.clear();
    if (entries_.size() >= 2) sweep();
    std::sort(nowTouching_.begin(), nowTouching_.end());
    // Pairs that parted, or whose objects were switched off or removed, drop out here: the
    // set holds only what overlaps now, so no stale id outlives this step.
    touching_.swap(nowTouching_);
    orderBegun();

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
