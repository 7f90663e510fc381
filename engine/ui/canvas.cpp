/*
 * Keeps a canvas object fitted to the view of its camera, so that its children can be laid out in
 * canvas pixels. Waking, each update and a change of camera all run fit(), which reads the mapping
 * and overwrites the object's rectangle size, scale, rotation and x and y position. Values set
 * there by hand therefore last only until the next fit, except on a nested canvas.
 */
#include "engine/ui/canvas.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/input_system.hpp"

#include <cmath>

namespace eng {

void Canvas::describe(Fields<Canvas>& f) {
    f.field("sortingOrder", &Canvas::sortingOrder);
    f.field("referenceWidth", &Canvas::referenceWidth).above(0, 1e5);
    f.field("referenceHeight", &Canvas::referenceHeight).above(0, 1e5);
    f.field("camera", &Canvas::camera);
}

void Canvas::awake() {
    world().input().addCanvas(*this);
    fit();
}

void Canvas::onDestroy() {
    world().input().removeCanvas(*this);
}

void Canvas::setCamera(Camera* c) {
    camera.object = c ? c->object().id() : ObjectId{};
    fit();
}

Camera* Canvas::renderingCamera() const {
    if (Object* o = world().get(camera.object))
        if (Camera* c = o->get<Camera>()) return c;
    return mainCamera(world());
}

ScreenMapping Canvas::mapping() const {
    if (Object* o = world().get(camera.object))
        if (Camera* c = o->get<Camera>()) return c->mapping();
    return screenMapping(world());
}

static Vec2 worldScaleOf(const Object* o) {
    if (!o) return {1, 1};
    // The lengths of (a, b) and (c, d) do not change when the parent is rotated, and they are
    // never negative.
    Affine2 m = o->worldMatrix();
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

void Canvas::fit() {
    Object& o = object();
    // A canvas inside another one only sorts its part of the screen; the outer one places it.
    if (o.parent() && canvasOf(*o.parent())) return;
    ScreenMapping m = mapping();
    if (!o.hasRect()) o.setRect(RectLayout{});
    RectLayout& r = o.rect();
    // The reference size covers the design; a screen of another shape extends it.
    Vec2 perContentPixel{referenceWidth / m.design.x, referenceHeight / m.design.y};
    // With a 1280 x 720 reference and design, a 1600 x 720 screen gives factors of 1 and a
    // rectangle of 1600 x 720.
    r.sizeDelta = {m.screen.x * perContentPixel.x, m.screen.y * perContentPixel.y};
    Insets safe = world().safeInsets();
    r.childInsets = {safe.left * perContentPixel.x, safe.bottom * perContentPixel.y,
                     safe.right * perContentPixel.x, safe.top * perContentPixel.y};
    r.pivot = {0.5f, 0.5f};
    // Both anchors at one point take no size from the parent's rectangle, so sizeDelta stays the
    // full size.
    if (o.parent() && o.parent()->hasRect()) {
        r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    }
    // The view is twice orthographicSize high: a size of 5 with a reference height of 720 gives 10
    // / 720, about 0.014 world units per canvas pixel.
    float scale = referenceHeight > 0 ? 2.0f * m.orthographicSize / referenceHeight : 0.0f;
    Vec2 parentScale = worldScaleOf(o.parent());
    // Dividing cancels the scale inherited from the parent; a zero parent scale cannot be
    // cancelled and is left out.
    o.localScale.x = parentScale.x != 0 ? scale / parentScale.x : scale;
    o.localScale.y = parentScale.y != 0 ? scale / parentScale.y : scale;
    o.localEuler = {};
    o.setWorldPosition({m.centre.x, m.centre.y, o.worldPosition().z});
}

Canvas* canvasOf(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* canvas = componentAs<Canvas>(c.get()); canvas && canvas->enabled)
                return canvas;
    return nullptr;
}

} // namespace eng
