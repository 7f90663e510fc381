/*
 * Lists the enabled Images and Texts of a world from bottom to top and tests which of them takes
 * the pointer at a point. A walk over the tree pairs each graphic with its canvas and that
 * canvas's mapping, and the list is then ordered by sorting order. Hit tests use the mapping
 * stored in each Graphic, so a list describes the cameras as they were when it was built.
 */
#include "engine/ui/draw_order.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <algorithm>
#include <utility>

namespace eng {

namespace {

// Tree order over active objects, each graphic with the canvas it belongs to (the nearest
// enabled one, its own first), carried down the walk.
// The sink takes each graphic and answers whether the walk goes on.
template <class Sink> class DrawOrderWalk {
  public:
    DrawOrderWalk(const World& world, Sink& sink) : world_(world), mappings_(world), sink_(sink) {}

    void visitRoots() {
        // A root that has a parent starts with the canvas found above it, so its graphics keep
        // that canvas's sorting order.
        for (Object* root : world_.roots())
            if (!visit(*root, root->parent() ? canvasOf(*root->parent()) : nullptr)) return;
    }

  private:
    bool visit(Object& o, const Canvas* outer) {
        if (!o.activeSelf()) return true;
        const Canvas* canvas = outer;
        // The canvas is settled before any graphic is taken, so an Image listed ahead of the
        // Canvas on the same object still belongs to it.
        for (auto& c : o.components())
            if (auto* own = componentAs<Canvas>(c.get()); own && own->enabled) {
                canvas = own;
                break;
            }
        // An object pending removal gives no graphics of its own, but its children are still
        // walked and still inherit its canvas.
        if (!o.removalPending())
            for (auto& c : o.components()) {
                if (!c->enabled) continue;
                if (!componentAs<Image>(c.get()) && !componentAs<Text>(c.get())) continue;
                // A false from the sink is passed up through every level and ends the whole walk,
                // not just this subtree.
                if (!sink_(Graphic{&o, c.get(), canvas, mappings_.of(canvas)})) return false;
            }
        for (Object* child : o.children())
            if (!visit(*child, canvas)) return false;
        return true;
    }

    const World& world_;
    CanvasMappings mappings_;
    Sink& sink_;
};

template <class Sink> void eachGraphicInTreeOrder(const World& world, Sink sink) {
    DrawOrderWalk<Sink>(world, sink).visitRoots();
}

} // namespace

// The fallback is worked out once here, so an instance should live no longer than one walk: a
// camera that moves later is not noticed.
CanvasMappings::CanvasMappings(const World& world)
    : world_(world), fallback_(screenMapping(world)) {}

ScreenMapping CanvasMappings::of(const Canvas* canvas) {
    if (!canvas) return fallback_;
    for (const auto& [seen, mapping] : known_)
        if (seen == canvas) return mapping;
    // A canvas whose camera reference finds nothing uses the main camera's mapping, as
    // Canvas::mapping does, but without searching the tree again.
    ScreenMapping m = fallback_;
    if (Object* o = world_.get(canvas->camera.object))
        if (Camera* cam = o->get<Camera>()) m = cam->mapping();
    known_.emplace_back(canvas, m);
    return m;
}

int sortingOrderOf(const Canvas* canvas) {
    return canvas ? canvas->sortingOrder : 0;
}

bool takesPointerAt(const Graphic& g, Vec2 point) {
    if (!isRaycastTarget(*g.component)) return false;
    Affine2 m = localToScreen(*g.object, g.mapping);
    if (m.a * m.d - m.b * m.c == 0.0f) return false; // squashed flat: nothing to hit
    // The point is taken back into the object's units, so a rotated or scaled graphic is tested
    // against its true shape. The inverse needs the nonzero determinant checked above.
    return graphicRect(*g.object).contains(m.inverse().apply(point));
}

std::vector<Graphic> graphicsInDrawOrder(const World& world) {
    std::vector<Graphic> out;
    out.reserve(256); // the busiest screens have a little over a hundred
    eachGraphicInTreeOrder(world, [&](const Graphic& g) {
        out.push_back(g);
        return true;
    });
    // Compares the order alone, so equal orders count as ties and the stable sort leaves them in
    // tree order: 0, 5, 0 becomes 0, 0, 5 with the two zeros unswapped.
    auto below = [](const Graphic& a, const Graphic& b) {
        return sortingOrderOf(a.canvas) < sortingOrderOf(b.canvas);
    };
    // Mostly already so: canvases of higher orders come later in the tree.
    if (!std::is_sorted(out.begin(), out.end(), below))
        std::stable_sort(out.begin(), out.end(), below);
    return out;
}

Rect graphicRect(const Object& object) {
    if (object.hasRect()) return object.localRect();
    return {-0.5f, -0.5f, 1, 1};
}

Affine2 localToScreen(const Object& object, const ScreenMapping& mapping) {
    // The right-hand matrix applies first: object units to world, then world to pixels.
    return mapping.worldToScreenMatrix() * object.worldMatrix();
}

bool isRaycastTarget(const Component& graphic) {
    if (auto* image = componentAs<Image>(&graphic)) return image->raycastTarget;
    if (auto* text = componentAs<Text>(&graphic)) return text->raycastTarget;
    return false;
}

Object* topmostHit(const std::vector<Graphic>& graphics, Vec2 point) {
    // The list runs bottom first, so the first hit from its end is the top-most.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
        if (takesPointerAt(*it, point)) return it->object;
    return nullptr;
}

} // namespace eng
