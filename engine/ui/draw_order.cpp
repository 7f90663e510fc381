#include "engine/ui/draw_order.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <algorithm>
#include <unordered_map>

namespace eng {

std::vector<Graphic> graphicsInDrawOrder(const World& world) {
    std::vector<Graphic> out;
    const ScreenMapping fallback = screenMapping(world);
    std::unordered_map<const Canvas*, ScreenMapping> canvasMappings;
    auto mappingFor = [&](const Canvas* canvas) -> ScreenMapping {
        if (!canvas) return fallback;
        auto [it, fresh] = canvasMappings.try_emplace(canvas, fallback);
        if (fresh)
            if (Object* o = world.get(canvas->camera.object))
                if (Camera* cam = o->get<Camera>()) it->second = cam->mapping();
        return it->second;
    };
    world.visitActive([&](Object& o) {
        if (o.removalPending()) return;
        bool found = false;
        const Canvas* canvas = nullptr;
        for (auto& c : o.components()) {
            if (!c->enabled) continue;
            if (!componentAs<Image>(c.get()) && !componentAs<Text>(c.get())) continue;
            if (!found) {
                canvas = canvasOf(o);
                found = true;
            }
            out.push_back({&o, c.get(), canvas, mappingFor(canvas)});
        }
    });
    std::stable_sort(out.begin(), out.end(), [](const Graphic& a, const Graphic& b) {
        int oa = a.canvas ? a.canvas->sortingOrder : 0;
        int ob = b.canvas ? b.canvas->sortingOrder : 0;
        return oa < ob;
    });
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
