// The graphics (Images and Texts) of a world in draw order, bottom first: canvases by
// sortingOrder (equal orders keep tree order), then tree order, later children on top. Hit
// testing walks the same list from the top; the display list draws it from the bottom.
#pragma once

#include "engine/core/math.hpp"
#include "engine/ui/screen_mapping.hpp"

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

// The top-most object whose graphic takes the pointer at `point` (content pixels), or null.
Object* topmostHit(const std::vector<Graphic>& graphics, Vec2 point);

// Whether something that takes the pointer at `point` is drawn above `origin` (and is not part
// of it). An origin that is not drawn counts as covered.
bool coveredAt(const World& world, Vec2 point, const Object& origin);

} // namespace eng
