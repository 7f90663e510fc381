// Object: a named node of the world's tree with an active flag, a transform, an optional UI
// layout rectangle and owned components.
//
// Transform: position, scale and Euler rotation (degrees) relative to the parent. Rotation about
// z turns the object in the plane; rotation about x or y foreshortens it (a flip), since the
// world is drawn flat. A UI object also has a layout rectangle as in common UI toolkits: anchors
// in the parent's rectangle, a pivot, a size and an anchored position in the parent's units
// (canvas pixels under a canvas).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/component_list.hpp"
#include "engine/core/error.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class World;

struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};
    // How far in from this rectangle's edges a child anchored at a point to an edge is placed
    // (a screen's notch); a child spanning the rectangle on an axis is not moved on it. A child
    // that reaches into the insets passes what it covers of them on to its own children.
    Insets childInsets{};

    // Fills the parent's rectangle.
    static RectLayout stretched() {
        RectLayout r;
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
        return r;
    }
};

class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    ObjectId id() const { return id_; }
    World& world() const { return *world_; }

    // Active flag of this object alone, and whether it and all its ancestors are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    // "Root/Child/Grandchild", for error lines.
    std::string path() const;
    // The first direct child with this name, or null.
    Object* child(std::string_view childName) const;
    // Follows "A/B/C" through direct children; "." or "" is this object.
    Object* find(std::string_view relativePath) const;

    // Placement relative to the parent.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    Vec3 localScale = {1, 1, 1};
    Vec3 localEuler = {0, 0, 0};

    // Placement in the world. The world matrix is cached per object and refreshed only when the
    // object's own placement, its layout rectangle or anything above it has changed.
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Vec3 worldEuler() const;
    Affine2 localMatrix() const;
    Affine2 worldMatrix() const;

    // UI layout rectangle.
    bool hasRect() const { return hasRect_; }
    RectLayout& rect() { return rect_; }
    const RectLayout& rect() const { return rect_; }
    void setRect(const RectLayout& r) {
        rect_ = r;
        hasRect_ = true;
    }
    Vec2 anchoredPosition() const { return rect_.anchoredPosition; }
    void setAnchoredPosition(Vec2 p) { rect_.anchoredPosition = p; }
    Vec2 rectSize() const;  // size in own local units
    Rect localRect() const; // the rectangle around the pivot, in own local units

    // For passes that go down the tree (the display list): brings the cached placement up to
    // date assuming the parent's already is, in O(1). Afterwards placedWorld() and placedRect()
    // are this object's worldMatrix() and localRect().
    void refreshPlacement() const;
    const Affine2& placedWorld() const { return placement_.world; }
    Rect placedRect() const {
        Vec2 s = placement_.size;
        return {-rect_.pivot.x * s.x, -rect_.pivot.y * s.y, s.x, s.y};
    }

    // Components.
    template <class T> T* get() const {
        for (auto& c : components_)
            if (T* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    Component* getByTypeName(std::string_view type) const;
    template <class T, class... Args> T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    void attach(std::unique_ptr<Component> c);
    const ComponentList& components() const { return components_; }
    // Whether any component has per-frame work, or is read by the display list (components
    // are never taken off, so these only ever turn on).
    bool anyUpdates() const { return anyUpdates_; }
    bool anyDrawn() const { return anyDrawn_; }
    // Whether anything in this subtree is read by the display list (inactive parts included).
    bool drawsBelow() const {
        if (!updatesBelowKnown_) learnUpdatesBelow();
        return drawsBelow_;
    }

    // Survives loadScene (a boot object that outlives every screen).
    bool keepAlive() const { return keepAlive_; }
    void setKeepAlive() { keepAlive_ = true; }
    // Part of the running scene, as opposed to a template kept for copying.
    bool inScene() const { return inScene_; }
    // Removal has been asked for; the object goes at the end of the frame.
    bool removalPending() const { return removalPending_; }

  private:
    friend class World;
    friend class ObjectStore;
    // A copy of `source`'s own settings (name, activity, placement), with no links: no world,
    // parent, children or components yet. Built in one go instead of over a default object.
    struct SettingsOf {
        const Object& source;
    };
    explicit Object(SettingsOf from);
    Vec2 anchorReference() const;

    // What the placement is computed from besides the parent's placement, compared as bytes:
    // equal inputs under an unchanged parent give the same matrices, so nothing needs to tell
    // the cache that a field was written. The parent's size, pivot and matrix are covered by
    // its stamp, which changes whenever it recomputes them.
    struct PlacementInputs {
        Vec3 position;
        RectLayout rect;
        Vec3 scale;
        Vec3 euler;
        std::uint32_t hasRect;
        std::uint64_t parentStamp; // 0 at the top
    };
    struct Placement {
        // `inputs` starts unwritten (nothing to clear when an object is made): it is read only
        // once `stamp` is set, and written whole just before that.
        Placement() {}
        union {
            PlacementInputs inputs;
        };
        Vec2 size;               // rectSize()
        Affine2 local;           // localMatrix()
        Affine2 world;           // worldMatrix()
        float worldZ = 0;        // worldPosition().z
        Insets insets;           // what this object's children anchored to an edge keep clear of
        std::uint64_t stamp = 0; // changes whenever `world` is recomputed; 0: never computed
    };
    bool placementCurrent() const;
    void refreshPlacementChain() const;

    World* world_ = nullptr;
    ObjectId id_;
    Object* parent_ = nullptr;
    // What the per-frame passes read of every object they pass, kept beside the tree links.
    bool active_ = true;
    bool anyUpdates_ = false;
    bool anyDrawn_ = false;
    // Whether anything in this subtree has per-frame work, or is drawn, for the per-frame
    // passes to skip the rest; known while `updatesBelowKnown_`. Not known here means not
    // known above either: a change to a child list, anyUpdates_ or anyDrawn_ forgets it up to
    // the top.
    mutable bool updatesBelow_ = false;
    mutable bool drawsBelow_ = false;
    mutable bool childrenUpdate_ = false; // the same for the children's subtrees alone
    mutable bool updatesBelowKnown_ = false;
    // This object's copy while World copies its tree; next to what the copy reads.
    mutable Object* copyTarget_ = nullptr;
    std::vector<Object*> children_;
    ComponentList components_;
    Vec3 position_{}; // local position of an object without a layout rectangle; z always
    RectLayout rect_;
    bool hasRect_ = false;
    bool keepAlive_ = false;
    bool inScene_ = false;
    bool removalPending_ = false;
    bool updatesBelow() const { return updatesBelowKnown_ ? updatesBelow_ : learnUpdatesBelow(); }
    bool childrenUpdate() const {
        if (!updatesBelowKnown_) learnUpdatesBelow();
        return childrenUpdate_;
    }
    bool learnUpdatesBelow() const;
    void forgetUpdatesBelow();
    mutable Placement placement_;
};

template <class T> T& Component::need(CompRef<T> ref, std::string_view what) const {
    T* t = need(ref.object, what).template get<T>();
    if (!t) fail(std::string(what) + " has no " + T::kTypeName);
    return *t;
}

} // namespace eng
