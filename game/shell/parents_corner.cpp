#include "game/shell/parents_corner.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/input_system.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/shell/overlay_screen.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/stores.hpp"

namespace game {

void ParentsCorner::describe(eng::Fields<ParentsCorner>& f) {
    f.field("musicState", &ParentsCorner::musicState)
        .required()
        .field("soundsState", &ParentsCorner::soundsState)
        .required()
        .field("confirmPanel", &ParentsCorner::confirmPanel)
        .required()
        .field("adsTest", &ParentsCorner::adsTest);
}

const eng::MethodTable& ParentsCorner::methodTable() {
    static const eng::MethodTable table =
        eng::MethodTable().add("OnButton", &ParentsCorner::OnButton);
    return table;
}

void ParentsCorner::showState() {
    SoundManager& sound = SoundManager::instance(world());
    need(musicState, "musicState").setText(sound.musicOn() ? "on" : "off");
    need(soundsState, "soundsState").setText(sound.effectsOn() ? "on" : "off");
}

// Every store but the first is locked again.
void ParentsCorner::resetProgress() {
    eng::Preferences& prefs = *world().services().prefs;
    for (int store = 2; store <= static_cast<int>(kStores.size()); ++store) {
        const std::string key(unlockKey(store));
        if (prefs.getInt(key) != 0) prefs.setInt(key, 0);
    }
}

void ParentsCorner::OnButton() {
    eng::World& w = world();
    const std::string name = w.input().selectedName();
    SoundManager& sound = SoundManager::instance(w);
    // The click first, so that switching the effects off is still heard and on is heard at once.
    if (name != "cornerSounds") sound.PlayClickSound();
    if (name == "cornerMusic") sound.SetMusicOn(!sound.musicOn());
    if (name == "cornerSounds") {
        sound.SetEffectsOn(!sound.effectsOn());
        sound.PlayClickSound();
    }
    if (name == "cornerReset") need(confirmPanel, "confirmPanel").setActive(true);
    if (name == "cornerResetNo") need(confirmPanel, "confirmPanel").setActive(false);
    if (name == "cornerResetYes") {
        resetProgress();
        need(confirmPanel, "confirmPanel").setActive(false);
    }
    if (name == "cornerPrivacy") AdsManager::instance(w).PrivacyPolicy();
    if (name == "cornerRate") AdsManager::instance(w).RateUs();
    if (name == "cornerMore") AdsManager::instance(w).MoreApps();
    if (name == "cornerAdsTest") openOverlayScreen(w, adsTest, "adsTest");
    if (name == "cornerClose") closeOverlayScreen(object());
    showState();
}

} // namespace game
