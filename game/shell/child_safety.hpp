// The game's child-safety settings: the "childSafety" object of game.json, read once at load,
// checked, and handed to the few places that need them: the link opener (the parental gate
// stands in front of it), the ad overlay (guard time, click-out), the main menu and the moment
// after a finished store (how often an interstitial comes, and when).
//
//   "childSafety": {"parentalGate": true, "adTapGuardSeconds": 1.0, "adClickOut": false,
//                   "interstitialEvery": 3, "interstitialAfterLightUp": true}
//
// Every key may be left out; the values above are the defaults. With "parentalGate": false,
// "adTapGuardSeconds": 0 and "adClickOut": true links open at one tap and a tap on an ad opens
// the advertiser, as the ad libraries do on their own; with "interstitialEvery": 1 and
// "interstitialAfterLightUp": false every finished store asks for an interstitial at once.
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

struct ChildSafety {
    static constexpr double kDefaultGuardSeconds = 1.0;
    static constexpr int kMaxGuardSeconds = 10;
    static constexpr int kMaxInterstitialEvery = 100;

    bool parentalGate = true;
    double adTapGuardSeconds = kDefaultGuardSeconds;
    bool adClickOut = false;
    int interstitialEvery = 3;            // an interstitial after every n-th finished store
    bool interstitialAfterLightUp = true; // after the selection has shown the store it opened
};

// The settings of `world` (the defaults until content is loaded). Main thread.
const ChildSafety& childSafety(eng::World& world);

// Reads one "childSafety" object (null: absent) into `out`, every problem to `problems`.
void readChildSafety(const nlohmann::json* value, ChildSafety& out, eng::Problems& problems);

// Makes `settings` those of `world`: the ad overlay's tap policy and the gated link opener.
void applyChildSafety(eng::World& world, const ChildSafety& settings);

// What is wrong with one setting by key from its JSON text ("false", "0.5"), checked as in
// game.json; empty when it is sound.
std::string childSafetyValueProblem(std::string_view key, std::string_view valueJson);

// One setting by key from its JSON text, checked as above. Returns what is wrong, empty when it
// was set.
std::string setChildSafety(eng::World& world, std::string_view key, std::string_view valueJson);

// Lets game.json hold "childSafety".
void registerChildSafety(eng::ComponentRegistry& registry);

} // namespace game
