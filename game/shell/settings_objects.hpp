// Every settings object of game.json, for the content loader and the scripts' `set NAME KEY
// VALUE`: "childSafety", "familyRecords", "play".
#pragma once

#include "game/shell/settings_table.hpp"

#include <span>
#include <string_view>

namespace game {

std::span<const SettingsSection* const> settingsObjects();

// The object called `name`, or null.
const SettingsSection* findSettingsObject(std::string_view name);

// Lets game.json hold each of them.
void registerSettingsObjects(eng::ComponentRegistry& registry);

} // namespace game
