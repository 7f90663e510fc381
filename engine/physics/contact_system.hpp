// Contacts: rectangle shapes (BoxShape) that can be switched on, and bodies (Body). After the
// per-frame pass, every pair of enabled shapes on active objects that starts to overlap, with a
// body on at least one of the two, sends onContactBegin(other) to the components of both
// objects: once per start of an overlap, again only after they have parted. The pairs that
// begin in one step are told in tree order of their first object, then of their second (the
// first in tree order of the two hears first); finding them sorts the boxes by their edges
// along the axis they spread over most and compares only those whose spans along it overlap.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class World;
class Object;
class BoxShape;

class ContactSystem {
  public:
    explicit ContactSystem(World& world) : world_(world) {}
    // Frame phase 4.
    void step();

    // The shapes of the scene, kept by BoxShape itself from its awake to its removal: a step
    // looks at these instead of walking the tree.
    void addShape(BoxShape& shape) { shapes_.push_back(&shape); }
    void removeShape(BoxShape& shape);

  private:
    using Pair = std::pair<ObjectId, ObjectId>;
    // A pair of objects as two packed ids, the lower first: sorted lists of these need no
    // allocation per pair.
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    // One object taking part this step, with its first shape that takes part.
    struct Entry {
        const Object* object;
        Rect box;
        bool body;
    };
    void collect();
    bool widerAcrossY() const;
    void sweep();
    void orderBegun();
    void learnTreePath(std::uint32_t entry);
    void deliver(ObjectId to, ObjectId other);

    World& world_;
    // The pairs that overlapped at the last step, sorted.
    std::vector<PairKey> touching_;
    // Scratch kept between steps so a frame allocates nothing once warmed up.
    std::vector<PairKey> nowTouching_;
    std::vector<Entry> entries_; // sorted by their boxes' near edges for the sweep
    std::vector<BoxShape*> shapes_;
    // Pairs of entries that began to touch, then the same as objects in the order they hear.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> begunEntries_;
    std::vector<Pair> begun_;
    // Where an entry of a begun pair stands in tree order (child indices from the top level
    // down), worked out only for those: most steps begin nothing.
    std::vector<std::vector<std::uint32_t>> treePaths_;
    std::vector<std::uint32_t> pathOfEntry_; // entry -> its slot in treePaths_, or none yet
    std::uint32_t pathsUsed_ = 0;
};

} // namespace eng
