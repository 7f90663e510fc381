// How the game plays for the youngest: the "play" object of game.json, read once at load and
// checked. Each key's seed value (the one that restores the game as first designed) is given
// beside it; the defaults below are what a child of three to seven plays.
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

#include "engine/content/component_registry.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace eng {
class World;
class Problems;
} // namespace eng

namespace game {

struct PlaySettings {
    bool coinsOneByOne = true;
    bool backLeavesAtOnce = false;
    bool itemsApart = true;
    bool scanToDeskAtOnce = true;
};

// The settings of `world` (the defaults until content is loaded). Main thread.
const PlaySettings& playSettings(eng::World& world);

// Reads one "play" object (null: absent) into `out`, every problem to `problems`.
void readPlaySettings(const nlohmann::json* value, PlaySettings& out, eng::Problems& problems);

// One setting by key from its JSON text ("false"), checked as in game.json. Returns what is
// wrong, empty when it was set.
std::string setPlaySetting(eng::World& world, std::string_view key, std::string_view valueJson);

// What is wrong with one setting by key from its JSON text, checked as in game.json without a
// world (a script refuses a bad one as it is read); empty when it would be set.
std::string playValueProblem(std::string_view key, std::string_view valueJson);

// Lets game.json hold "play".
void registerPlaySettings(eng::ComponentRegistry& registry);

} // namespace game
