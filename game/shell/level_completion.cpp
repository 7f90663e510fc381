// The home buttons that end a store: the home sound, the next store's unlock flag, back to the
// selection, and an interstitial ad. The flag is written before the switch, so the selection
// shows the next store open on its first frame; the ad is asked for last, while the level
// screen still exists (it goes at the end of the frame).
#include "engine/core/world.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/shell/navigation_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/stores.hpp"
#include "game/store/handbag_store.hpp"

#include <string>

namespace game {

void HandbagStore::onhomebtn(int store) {
    eng::World& w = world();
    SoundManager::instance(w).PlayhomeSound();
    // Store k opens store k + 1; the last opens none.
    if (store >= 1 && store < static_cast<int>(kStores.size()))
        w.services().prefs->setInt(std::string(unlockKey(store + 1)), 1);
    NavigationManager::instance(w).ReplaceScene(GameScene::SELECTION);
    AdsManager::instance(w).ShowAdmobInterstitial();
}

} // namespace game
