// The home buttons that end a store: the home sound, the next store's unlock flag, back to the
// selection, and an interstitial ad. The flag is written before the switch, so the selection
// shows the next store open on its first frame; the ad is asked for last, while the level
// screen still exists (it goes at the end of the frame). What the device keeps of the visit
// (game/parents) is written with the flag; once the day's play time is up the resting screen
// takes the selection's place, and no ad comes.
#include "engine/core/world.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/parents/finished_visit.hpp"
#include "game/parents/play_clock.hpp"
#include "game/shell/navigation_manager.hpp"
#include "game/shell/selection_script.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/store/handbag_store.hpp"

#include <string>

namespace game {

void HandbagStore::onhomebtn(int store) {
    eng::World& w = world();
    SoundManager::instance(w).PlayhomeSound();
    // kStores[store - 1] is this store, so kStores[store] is the one it opens; the last opens none.
    if (store >= 1 && store < static_cast<int>(kStores.size()))
        w.services().prefs->setInt(std::string(kStores[static_cast<std::size_t>(store)].button), 1);
    keepFinishedVisit(w, store, *this);
    NavigationManager::instance(w).ReplaceScene(GameScene::SELECTION);
    if (!PlayClock::restsNow(w)) AdsManager::instance(w).ShowAdmobInterstitial();
}

} // namespace game
