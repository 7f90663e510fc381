// Whether this build is a developer's: game.json's "developer" (false when left out). Only a
// developer's build offers the ad test screen in the parents' corner; `--ads-test` opens it in
// any build.
#pragma once

#include "engine/content/component_registry.hpp"

namespace eng {
class World;
}

namespace game {

bool developerBuild(eng::World& world);
void setDeveloperBuild(eng::World& world, bool on);
// Lets game.json hold "developer": true or false.
void registerDeveloperBuild(eng::ComponentRegistry& registry);

} // namespace game
