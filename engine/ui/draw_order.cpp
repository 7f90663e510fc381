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
// enabled one, its own first), carried down the walk; hit tests read this several times a frame.
class DrawOrderWalk {
  public:
    DrawOrderWalk(const World& world, std::vector<Graphic>& out)
        : world_(world), fallback_(screenMapping(world)), out_(out) {}

    void visit(Object& o, const Canvas* outer) {
        if (!o.activeSelf()) return;
        const Canvas* canvas = outer;
        for (auto& c : o.components())
            if (auto* own = componentAs<Canvas>(c.get()); own && own->enabled) {
                canvas = own;
                break;
            }
        if (!o.removalPending())
            for (auto& c : o.components()) {
                if (!c->enabled) continue;
                if (!componentAs<Image>(c.get()) && !componentAs<Text>(c.get())) continue;
                out_.push_back({&o, c.get(), canvas, mappingFor(canvas)});
            }
        for (Object* child : o.children())
            visit(*child, canvas);
    }

  private:
    ScreenMapping mappingFor(const Canvas* canvas) {
        if (!canvas) return fallback_;
        for (const auto& [known, mapping] : mappings_)
            if (known == canvas) return mapping;
        ScreenMapping m = fallback_;
        if (Object* o = world_.get(canvas->camera.object))
            if (Camera* cam = o->get<Camera>()) m = cam->mapping();
        mappings_.emplace_back(canvas, m);
        return m;
    }

    const World& world_;
    const ScreenMapping fallback_;
    std::vector<Graphic>& out_;
    std::vector<std::pair<const Canvas*, ScreenMapping>> mappings_; // a screen has a few
};

} // namespace

std::vector<Graphic> graphicsInDrawOrder(const World& world) {
    std::vector<Graphic> out;
    DrawOrderWalk walk(world, out);
    for (Object* root : world.roots())
        walk.visit(*root, root->parent() ? canvasOf(*root->parent()) : nullptr);
    auto below = [](const Graphic& a, const Graphic& b) {
        int oa = a.canvas ? a.canvas->sortingOrder : 0;
        int ob = b.canvas ? b.canvas->sortingOrder : 0;
        return oa < ob;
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
    return mapping.worldToScreenMatrix() * object.worldMatrix();
}

bool isRaycastTarget(const Component& graphic) {
    if (auto* image = componentAs<Image>(&graphic)) return image->raycastTarget;
    if (auto* text = componentAs<Text>(&graphic)) return text->raycastTarget;
    return false;
}

Object* topmostHit(const std::vector<Graphic>& graphics, Vec2 point) {
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (!isRaycastTarget(*it->component)) continue;
        Affine2 m = localToScreen(*it->object, it->mapping);
        if (m.a * m.d - m.b * m.c == 0.0f) continue; // squashed flat: nothing to hit
        if (graphicRect(*it->object).contains(m.inverse().apply(point))) return it->object;
    }
    return nullptr;
}

} // namespace eng
