/*
 * Builds the ScreenMapping that converts between world points and screen pixels, and chooses the
 * camera it comes from. The point conversions go through mapping(), which reads the object's
 * position and the world's screen afresh at each call, so no result goes stale. Without any
 * camera, screenMapping keeps the default centre and size but still takes the real screen and
 * design sizes.
 */
#include "engine/ui/camera.hpp"

#include "engine/core/world.hpp"

namespace eng {

void Camera::describe(Fields<Camera>& f) {
    f.field("orthographicSize", &Camera::orthographicSize).above(0, 1e6);
    f.field("isMain", &Camera::isMain);
}

ScreenMapping Camera::mapping() const {
    ScreenMapping m;
    m.centre = object().worldPosition().xy();
    // A camera authored with no height would map everything to infinity; keep the default.
    if (orthographicSize > 0) m.orthographicSize = orthographicSize;
    m.screen = world().screenSize();
    m.design = world().designSize();
    return m;
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    return mapping().worldToScreen(world.xy());
}

Vec3 Camera::screenToWorld(Vec2 screenPixel) const {
    Vec2 p = mapping().screenToWorld(screenPixel);
    return {p.x, p.y, 0};
}

namespace {

// Tree order, stopping at the first main camera (usually the first object of the boot scene).
bool findCamera(const Object& o, Camera*& first, Camera*& main) {
    // An inactive object hides its whole subtree; one pending removal loses only its own cameras,
    // and its children are still searched.
    if (!o.activeSelf()) return false;
    if (!o.removalPending())
        for (auto& c : o.components())
            if (auto* cam = componentAs<Camera>(c.get()); cam && cam->enabled) {
                if (!first) first = cam;
                if (cam->isMain) {
                    main = cam;
                    return true;
                }
            }
    for (const Object* child : o.children())
        if (findCamera(*child, first, main)) return true;
    return false;
}

} // namespace

Camera* mainCamera(const World& world) {
    Camera* first = nullptr;
    Camera* main = nullptr;
    // `first` is carried from root to root, so a main camera in a later root still wins over an
    // unmarked one in an earlier root.
    for (const Object* root : world.roots())
        if (findCamera(*root, first, main)) break;
    return main ? main : first;
}

ScreenMapping screenMapping(const World& world) {
    if (Camera* cam = mainCamera(world)) return cam->mapping();
    ScreenMapping m;
    m.screen = world.screenSize();
    m.design = world.designSize();
    return m;
}

} // namespace eng
