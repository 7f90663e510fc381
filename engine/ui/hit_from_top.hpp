// Hit tests that walk the draw order (draw_order.hpp) from the top and stop at the first hit.
//
// The walk takes the scene roots from the highest sorting order they hold down, each root from
// its last child up: within a root that draws at one order, the first graphic found that takes
// the pointer is the top-most, so a tap costs what lies above what it hits, not the whole
// screen. The orders a root holds come from the canvases the input system knows of, read afresh
// at each test (a sorting order may change at any time).
#pragma once

#include "engine/core/math.hpp"

namespace eng {

class World;
class Object;

// The top-most object whose graphic takes the pointer at `point` (content pixels), or null.
Object* topmostHitAt(const World& world, Vec2 point);

// Whether something that takes the pointer at `point` is drawn above `origin` (and is not part
// of it). An origin that is not drawn counts as covered.
bool coveredAt(const World& world, Vec2 point, const Object& origin);

} // namespace eng
