// A screen shown over whatever screen is up, outside the navigator's screens and history: the
// parents' corner, the ad test screen. It is a copy of an authored template whose root carries
// a Canvas (its sorting order puts it above the game); it lives until it is closed, and the
// back key closes it first.
#pragma once

#include "engine/core/handle.hpp"

#include <string_view>

namespace eng {
class Object;
class World;
} // namespace eng

namespace game {

// Shows a copy of `source` over the game. Fails (eng::fail) when it is not a template with a
// Canvas on its root.
eng::Object& openOverlayScreen(eng::World& world, eng::ObjectId source, std::string_view what);
// The same for the top-level template named `name`.
eng::Object& openOverlayScreen(eng::World& world, std::string_view name);
// Closes the overlay screen that `part` belongs to (its top-level object).
void closeOverlayScreen(eng::Object& part);

} // namespace game
