/*
 * Counts finished stores per world and decides when an interstitial is due. Depending on the
 * settings, it shows the ad at once or leaves a moment to be collected later through
 * takeUnlockMoment.
 */
#include "game/shell/unlock_moment.hpp"

#include "engine/core/world_state.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/shell/child_safety.hpp"

namespace game {

namespace {

struct FinishedStores {
    explicit FinishedStores(eng::World&) {}
    int count = 0;
    UnlockMoment moment;
};

} // namespace

void storeFinished(eng::World& world, bool openedNewStore) {
    FinishedStores& finished = eng::worldStateRef<FinishedStores>(world);
    const ChildSafety& settings = childSafety(world);
    ++finished.count;
    // With interstitialEvery at 3, finishes 3, 6 and 9 are due.
    bool adDue = finished.count % settings.interstitialEvery == 0;
    if (!settings.interstitialAfterLightUp) {
        if (adDue) AdsManager::instance(world).ShowAdmobInterstitial();
        return;
    }
    // Replaces a moment not yet taken; only the latest finish is kept.
    finished.moment = {true, openedNewStore, adDue};
}

UnlockMoment takeUnlockMoment(eng::World& world) {
    FinishedStores& finished = eng::worldStateRef<FinishedStores>(world);
    UnlockMoment m = finished.moment;
    // Cleared so that each moment is handed out once.
    finished.moment = {};
    return m;
}

} // namespace game
