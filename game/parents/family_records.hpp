// What the game keeps about play on the device, for the grown-up and the child: the progress
// figures, the minutes played each day and the picture receipts of finished visits. All of it
// lives in the preferences store beside the unlock flags, is cleared by the parents' corner's
// reset and never leaves the device.
//
// The "familyRecords" object of game.json switches the keeping, read once at load:
//
//   "familyRecords": {"progress": true, "receipts": true}
//
// With both false a visit writes nothing but the unlock flag, and no receipt comes out after
// home. The minutes played are kept while "progress" is on or a play-time limit is set.
#pragma once

#include "engine/content/component_registry.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace eng {
class Preferences;
class Problems;
class World;
} // namespace eng

namespace game {

struct FamilyRecords {
    bool progress = true;
    bool receipts = true;
};

// The settings of `world` (the defaults until content is loaded). Main thread.
const FamilyRecords& familyRecords(eng::World& world);

// Reads one "familyRecords" object (null: absent) into `out`, every problem to `problems`.
void readFamilyRecords(const nlohmann::json* value, FamilyRecords& out, eng::Problems& problems);

// One setting by key from its JSON text ("false"); returns what is wrong, empty when it was set.
std::string setFamilyRecords(eng::World& world, std::string_view key, std::string_view valueJson);
// What is wrong with that setting, without setting it (empty when it is sound).
std::string familyRecordsValueProblem(std::string_view key, std::string_view valueJson);

// Lets game.json hold "familyRecords".
void registerFamilyRecords(eng::ComponentRegistry& registry);

// The reset of the parents' corner: every progress figure, the minutes played and every
// receipt go back to nothing. The play-time limit, like the sound switches, stays.
void clearFamilyRecords(eng::Preferences& prefs);

} // namespace game
