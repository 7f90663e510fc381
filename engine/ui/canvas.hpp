// Canvas: the root of a screen laid out in canvas pixels. It sizes its object's rectangle to the
// reference resolution, extended to the screen's shape (World::screenSize), and scales the
// object so that the reference height fills the design height of the rendering camera's view,
// centred on the camera: children are then placed in canvas pixels, and those anchored to an
// edge keep the screen's safe insets clear. Canvases with a
// higher sortingOrder draw above the others and take the pointer first.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/camera.hpp"

#include <cstdint>

namespace eng {

class Canvas : public ComponentOf<Canvas> {
  public:
    static constexpr const char* kTypeName = "Canvas";
    static constexpr bool kDrawn = true; // read by the display list
    static void describe(Fields<Canvas>& f);

    std::int32_t sortingOrder = 0;
    float referenceWidth = 1280;
    float referenceHeight = 720;
    CompRef<Camera> camera; // the rendering camera; the main camera when unset

    // It joins the input system's list of canvases when it wakes and leaves it when removed.
    void awake() override;
    void onDestroy() override;
    // Follows the camera as a screen overlay does.
    void update() override { fit(); }

    void setCamera(Camera* c);
    // The camera set here while it lives, else the main camera, else null.
    Camera* renderingCamera() const;
    ScreenMapping mapping() const;
    // Places, sizes and scales the object onto the rendering camera's view. A canvas nested
    // in another canvas is left where its parent puts it and only adds its sorting order.
    void fit();
};

// The nearest enabled Canvas on the object or its ancestors, or null.
Canvas* canvasOf(const Object& object);

} // namespace eng
