// Registers the game's component types with the content loader, with the checks content must
// pass beyond plain field types.
#pragma once

namespace eng {
class ComponentRegistry;
}

namespace game {

void registerComponents(eng::ComponentRegistry& registry);

} // namespace game
