// How a script names an object: its name, or PARENT/NAME for a direct child of an object named
// PARENT. A name may itself hold "/" ("shoes/dressStorebtn"), so the whole text is tried as a
// name first, then each split into PARENT and NAME from the left. The first match in tree order
// wins; objects waiting for removal at the end of the frame no longer count.
#pragma once

#include "engine/core/math.hpp"

#include <string_view>
#include <vector>

namespace eng {
class Object;
class World;
} // namespace eng

namespace host {

enum class Liveness { ActiveInHierarchy, AnyInScene };

eng::Object* findScriptObject(const eng::World& world, std::string_view name, Liveness which);

// The centre of the object's rectangle on screen, in content pixels: where a tap lands.
eng::Vec2 screenCentre(const eng::Object& object);
// The box around the object's rectangle on screen, in content pixels (origin top left).
eng::Rect screenBox(const eng::Object& object);

// Every enabled button shown in the scene, in tree order, except the aisle's goods (under an
// object named "scroll"), which move past the screen's edges by design, and things that only
// answer a touch (TouchAnswer), which may reach the edges as backdrops do.
std::vector<const eng::Object*> fixedControls(const eng::World& world);

} // namespace host
