// The home buttons that end a store: the home sound, the next store's unlock flag, back to the
// selection, and the moment that may bring an interstitial ad (unlock_moment.hpp). The flag is
// written before the switch, so the selection shows the next store open on its first frame.
// What the device keeps of the visit (game/parents) is written with the flag, in one durable
// write of the preferences; once the day's play time is up the resting screen takes the
// selection's place, and no moment and no ad come.
#include "engine/core/world.hpp"
#include "game/parents/finished_visit.hpp"
#include "game/parents/play_clock.hpp"
#include "game/shell/navigation_manager.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/stores.hpp"
#include "game/shell/unlock_moment.hpp"
#include "game/store/handbag_store.hpp"

#include <string>

namespace game {

void HandbagStore::onhomebtn(int store) {
    eng::World& w = world();
    SoundManager::instance(w).PlayhomeSound();
    bool opened = false;
    {
        // The unlock flag and all the visit leaves behind: one durable write of the preferences.
        eng::PreferencesBatch batch(*w.services().prefs);
        // Store k opens store k + 1; the last opens none.
        if (store >= 1 && store < static_cast<int>(kStores.size())) {
            const std::string key(unlockKey(store + 1));
            opened = w.services().prefs->getInt(key) != 1;
            w.services().prefs->setInt(key, 1);
        }
        keepFinishedVisit(w, store, *this);
    }
    NavigationManager::instance(w).ReplaceScene(GameScene::SELECTION);
    if (!PlayClock::restsNow(w)) storeFinished(w, opened);
}

} // namespace game
