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

#include "game/shell/settings_table.hpp"

namespace eng {
class Preferences;
} // namespace eng

namespace game {

struct FamilyRecords {
    bool progress = true;
    bool receipts = true;
};

// The "familyRecords" object: its table, reader and script setter.
const SettingsObject<FamilyRecords>& familyRecordsObject();

// The settings of `world` (the defaults until content is loaded). Main thread.
inline const FamilyRecords& familyRecords(eng::World& world) {
    return familyRecordsObject().of(world);
}

// The reset of the parents' corner: every progress figure, the minutes played and every
// receipt go back to nothing. The play-time limit, like the sound switches, stays.
void clearFamilyRecords(eng::Preferences& prefs);

} // namespace game
