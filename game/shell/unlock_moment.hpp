// The moment a finished store hands over to the selection: the home button notes it, and the
// selection that follows lights up the store just opened (a bounce and a cheer) before any
// interstitial covers it. The ad comes only every `interstitialEvery`-th finished store (see
// childSafety); with "interstitialAfterLightUp": false it is asked for at once, in the same
// frame as the home button, as the ad libraries' examples do.
#pragma once

namespace eng {
class World;
}

namespace game {

struct UnlockMoment {
    bool pending = false;  // a store was just finished; the selection has not shown it yet
    bool newStore = false; // that finish opened a store that was locked
    bool adDue = false;    // an interstitial follows the light-up
};

// Called by a home button after it asked for the selection: counts the finished store and
// asks for the ad now, or leaves the moment for the selection.
void storeFinished(eng::World& world, bool openedNewStore);
// The selection takes the moment (once): what to light up and whether the ad follows.
UnlockMoment takeUnlockMoment(eng::World& world);

} // namespace game
