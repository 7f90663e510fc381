// The update pass: the per-frame callbacks of every active object in tree order, roots first,
// parents before children, each child list taken as it stands when the walk reaches it (after
// the parent's own updates).
//
// Most frames change nothing that decides what the walk reaches, so the walk is done once into
// a plan (the components with an update, in walk order) and the frames after it go down the
// plan alone, without passing the objects and components between. Whatever could change the
// walk (a child list, an active flag, a component with an update joining an object) first
// calls treeChanging(): the next frame plans again, and if the pass is under way it leaves the
// plan at once, before the change is made, taking the child lists on the way to the current
// object as they still stand. The rest of that frame is the walk itself, from the component
// after the one whose update made the change.
#include "engine/core/world.hpp"

#include <algorithm>

namespace eng {

void World::treeChanging() {
    planStale_ = true;
    if (planCurrent_ && !planLeft_) leavePlan();
}

void World::runUpdates() {
    if (planStale_) planUpdates();
    planLeft_ = false;
    for (const PlannedUpdate& u : updatePlan_) {
        Component& c = *u.component;
        if (!c.started_ || !c.enabled) continue;
        planCurrent_ = c.owner_;
        guard(c, "update", [&] { c.update(); });
        if (planLeft_) {
            planCurrent_ = nullptr;
            finishWalk(u.index + 1);
            return;
        }
    }
    planCurrent_ = nullptr;
}

void World::planUpdates() {
    updatePlan_.clear();
    for (Object* root : sceneRoots_)
        if (root->parent_ == nullptr && root->inScene_ && root->updatesBelow()) planTree(*root);
    planStale_ = false;
}

void World::planTree(Object& o) {
    if (!o.active_) return;
    for (std::size_t i = 0; o.anyUpdates_ && i < o.components_.size(); ++i)
        if (o.components_[i]->hasUpdate()) updatePlan_.push_back({o.components_[i].get(), i});
    if (!o.childrenUpdate()) return;
    for (Object* child : o.children_)
        if (child->updatesBelow()) planTree(*child);
}

// The walk as it stands at the current object: at each depth the list it is going down (the
// top level, then each ancestor's children, all unchanged so far) and where in it it is.
void World::leavePlan() {
    planLeft_ = true;
    planPath_.clear();
    for (Object* o = planCurrent_; o; o = o->parent_)
        planPath_.push_back(o);
    std::reverse(planPath_.begin(), planPath_.end());
    const std::size_t depths = planPath_.size();
    if (updateLists_.size() < depths) updateLists_.resize(depths);
    resumeAt_.assign(depths, 0);
    for (std::size_t d = 0; d < depths; ++d) {
        const std::vector<Object*>& list = d == 0 ? sceneRoots_ : planPath_[d - 1]->children_;
        updateLists_[d].assign(list.begin(), list.end());
        auto at = std::find(updateLists_[d].begin(), updateLists_[d].end(), planPath_[d]);
        resumeAt_[d] = static_cast<std::size_t>(at - updateLists_[d].begin());
    }
}

// The rest of the walk from the current object's component `next` on: its own updates, its
// children, then what is left of each list above it, deepest first.
void World::finishWalk(std::size_t next) {
    const std::size_t depths = planPath_.size();
    Object& current = *planPath_.back();
    if (current.active_ && runOwnUpdates(current, next) && current.childrenUpdate())
        walkChildren(&current, depths);
    for (std::size_t d = depths; d-- > 0;)
        walkChildrenFrom(d == 0 ? nullptr : planPath_[d - 1], d, resumeAt_[d] + 1);
}

// From component `from` on. False when the object switched itself off: its children then wait
// for another frame.
bool World::runOwnUpdates(Object& o, std::size_t from) {
    for (std::size_t i = from; o.anyUpdates_ && i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.hasUpdate()) continue;
        if (c.started_ && c.enabled) guard(c, "update", [&] { c.update(); });
        if (!o.active_) return false;
    }
    return true;
}

// A child moved away before its turn is skipped; removal waits for the end of the frame, so no
// pointer here dangles. A subtree with nothing to update is passed over.
void World::updateTree(Object* o, std::size_t depth) {
    if (!o->active_) return;
    if (!runOwnUpdates(*o, 0)) return;
    if (!o->childrenUpdate()) return; // a screen's root with nothing to do below it
    walkChildren(o, depth);
}

// `o` is null at depth 0, the list of top-level objects.
void World::walkChildren(Object* o, std::size_t depth) {
    const std::vector<Object*>& children = o ? o->children_ : sceneRoots_;
    if (children.empty()) return;
    if (updateLists_.size() <= depth) updateLists_.resize(depth + 1);
    updateLists_[depth].assign(children.begin(), children.end());
    walkChildrenFrom(o, depth, 0);
}

void World::walkChildrenFrom(Object* o, std::size_t depth, std::size_t from) {
    // Indexed afresh each time: deeper levels may grow the outer list.
    for (std::size_t i = from; i < updateLists_[depth].size(); ++i) {
        Object* child = updateLists_[depth][i];
        if (o ? child->parent_ == o : child->parent_ == nullptr && child->inScene_)
            if (child->updatesBelow()) updateTree(child, depth + 1);
    }
}

} // namespace eng
