// The graphics (Images and Texts) of a world in draw order, bottom first: canvases by
// sortingOrder (equal orders keep tree order), then tree order, later children on top. The
// display list draws in this order; hit tests (hit_from_top.hpp) walk it from the top.
#pragma once

#include "engine/core/math.hpp"
#include "engine/ui/screen_mapping.hpp"

#include <utility>
#include <vector>

namespace eng {

class World;
class Object;
class Component;
class Canvas;

struct Graphic {
    Object* object;
    Component* component;  // an Image or a Text
    const Canvas* canvas;  // the canvas it belongs to, or null
    ScreenMapping mapping; // of the camera that shows it
};

// Enabled graphics on live objects active in the hierarchy.
std::vector<Graphic> graphicsInDrawOrder(const World& world);

// The rectangle a graphic fills, in the object's own units: its layout rectangle, or for an
// object without one the 1 x 1 square around its position.
Rect graphicRect(const Object& object);

// Object units -> content pixels.
Affine2 localToScreen(const Object& object, const ScreenMapping& mapping);

// Whether a graphic takes the pointer.
bool isRaycastTarget(const Component& graphic);

// Whether `g` takes the pointer at `point` (content pixels).
bool takesPointerAt(const Graphic& g, Vec2 point);

// The top-most object whose graphic takes the pointer at `point` (content pixels), or null.
Object* topmostHit(const std::vector<Graphic>& graphics, Vec2 point);

// The sorting order a graphic of `canvas` draws at (0 outside any canvas).
int sortingOrderOf(const Canvas* canvas);

// The mapping of each canvas's camera, looked up once per walk (a screen has a few canvases).
class CanvasMappings {
  public:
    explicit CanvasMappings(const World& world);
    ScreenMapping of(const Canvas* canvas);

  private:
    const World& world_;
    const ScreenMapping fallback_;
    std::vector<std::pair<const Canvas*, ScreenMapping>> known_;
};

} // namespace eng
