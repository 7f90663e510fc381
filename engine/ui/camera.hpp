// Camera: an orthographic view centred on its object's world position, `orthographicSize`
// world units from the centre to the top edge of the content.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/screen_mapping.hpp"

namespace eng {

class Camera : public ComponentOf<Camera> {
  public:
    static constexpr const char* kTypeName = "Camera";
    static void describe(Fields<Camera>& f);

    float orthographicSize = ScreenMapping::kDefaultSize;
    bool isMain = false;

    ScreenMapping mapping() const;
    Vec2 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 screenPixel) const; // z = 0
};

// The first live active Camera marked main, else the first live active Camera, else null.
Camera* mainCamera(const World& world);
// The main camera's mapping, or the default one when there is no camera.
ScreenMapping screenMapping(const World& world);
// A screen pixel as a world point (z = 0) through the main camera, or the default mapping.
Vec3 screenToWorld(const World& world, Vec2 screenPixel);

} // namespace eng
