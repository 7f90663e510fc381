// The game's child-safety settings: the "childSafety" object of game.json, read once at load,
// checked, and handed to the few places that need them: the link opener (the parental gate
// stands in front of it), the ad overlay (guard time, click-out), the main menu and the moment
// after a finished store (how often an interstitial comes, and when).
//
//   "childSafety": {"parentalGate": true, "adTapGuardSeconds": 1.0, "adClickOut": false,
//                   "interstitialEvery": 3, "interstitialAfterLightUp": true}
//
// Every key may be left out; the values above are the defaults (settings_table.hpp reads them).
// With "parentalGate": false, "adTapGuardSeconds": 0 and "adClickOut": true links open at one tap
// and a tap on an ad opens the advertiser, as the ad libraries do on their own; with
// "interstitialEvery": 1 and "interstitialAfterLightUp": false every finished store asks for an
// interstitial at once.
#pragma once

#include "game/shell/settings_table.hpp"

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

// The "childSafety" object: its table, reader and script setter. Putting settings into a world
// gives the ad overlay its tap policy and sets the gate in front of the link opener.
const SettingsObject<ChildSafety>& childSafetyObject();

// The settings of `world` (the defaults until content is loaded). Main thread.
inline const ChildSafety& childSafety(eng::World& world) {
    return childSafetyObject().of(world);
}

} // namespace game
