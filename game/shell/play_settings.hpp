// How the game plays for the youngest: the "play" object of game.json, read once at load and
// checked (settings_table.hpp). Each key's seed value (the one that restores the game as first
// designed) is given beside it and in the table; the defaults below are what a child of three
// to seven plays.
//
//   "play": {"coinsOneByOne": true, "backLeavesAtOnce": false, "itemsApart": true,
//            "scanToDeskAtOnce": true}
//
//   coinsOneByOne     true: a coin counts once, flying into the till; the tenth pays.
//                     false (seed): every tap counts, and any ten taps pay.
//   backLeavesAtOnce  false: a back press inside a store asks first (stay or leave).
//                     true (seed): a back press leaves the store at once.
//   itemsApart        true: the cart and the desk lay their items out side by side, up to
//                     twelve, none over another (ItemGrid).
//                     false (seed): a cart item lands on its good's drop point, one of six,
//                     and may cover another.
//   scanToDeskAtOnce  true: a scanned item goes to the desk the moment it is scanned.
//                     false (seed): it waits in the cart 1.5 s, then moves to the desk.
#pragma once

#include "game/shell/settings_table.hpp"

namespace game {

struct PlaySettings {
    bool coinsOneByOne = true;
    bool backLeavesAtOnce = false;
    bool itemsApart = true;
    bool scanToDeskAtOnce = true;
};

// The "play" object: its table, reader and script setter.
const SettingsObject<PlaySettings>& playSettingsObject();

// The settings of `world` (the defaults until content is loaded). Main thread.
inline const PlaySettings& playSettings(eng::World& world) {
    return playSettingsObject().of(world);
}

} // namespace game
