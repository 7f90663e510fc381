// Contacts: rectangle shapes (BoxShape) that can be switched on, and bodies (Body). After the
// per-frame pass, every pair of enabled shapes on active objects that starts to overlap, with a
// body on at least one of the two, sends onContactBegin(other) to the components of both
// objects: once per start of an overlap, again only after they have parted.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace eng {

class World;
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
    struct PairHash {
        std::size_t operator()(const std::pair<ObjectId, ObjectId>& p) const noexcept {
            return ObjectIdHash()(p.first) * 31 + ObjectIdHash()(p.second);
        }
    };
    using Pair = std::pair<ObjectId, ObjectId>;
    // One shape taking part this step, in tree order.
    struct Entry {
        ObjectId object;
        Rect box;
        bool body;
    };
    void collect();
    void deliver(ObjectId to, ObjectId other);

    World& world_;
    // Pairs (in a fixed order of their ids) that overlapped at the last step.
    std::unordered_set<Pair, PairHash> touching_;
    // Scratch kept between steps so a frame allocates nothing once warmed up.
    std::unordered_set<Pair, PairHash> nowTouching_;
    std::vector<Entry> entries_;
    std::vector<BoxShape*> shapes_;
    struct Candidate {
        std::vector<std::uint32_t> treePath; // child indices from the top level down
        std::size_t component;
        BoxShape* shape;
    };
    std::vector<Candidate> candidates_;
    std::vector<Pair> begun_;
};

} // namespace eng
