#include "game/shell/parents_corner.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/input_system.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/parents/family_records.hpp"
#include "game/shell/developer_build.hpp"
#include "game/shell/overlay_screen.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/stores.hpp"

namespace game {

void ParentsCorner::describe(eng::Fields<ParentsCorner>& f) {
    f.field("musicSwitch", &ParentsCorner::musicSwitch)
        .required()
        .field("soundsSwitch", &ParentsCorner::soundsSwitch)
        .required()
        .field("confirmPanel", &ParentsCorner::confirmPanel)
        .required()
        .field("resetDone", &ParentsCorner::resetDone)
        .field("resetDoneSeconds", &ParentsCorner::resetDoneSeconds)
        .field("adsTestButton", &ParentsCorner::adsTestButton)
        .field("adsTest", &ParentsCorner::adsTest);
}

const eng::MethodTable& ParentsCorner::methodTable() {
    static const eng::MethodTable table = eng::MethodTable()
                                              .add("OnButton", &ParentsCorner::OnButton)
                                              .add("keep", &ParentsCorner::keep)
                                              .dismissing()
                                              .add("close", &ParentsCorner::close)
                                              .dismissing();
    return table;
}

void ParentsCorner::start() {
    eng::World& w = world();
    if (eng::Object* button = w.get(adsTestButton)) button->setActive(developerBuild(w));
    // The back key on the reset question answers "keep" and stays in the corner; the corner's
    // own layer (the back key closes it) is under this one.
    eng::ObjectId panel = confirmPanel;
    w.input().addModalKeyHandler(panel, [&w, panel](int code) {
        if (code != eng::InputSystem::kBackKey) return false;
        if (eng::Object* o = w.get(panel)) o->setActive(false);
        if (auto* sound = w.findFirst<SoundManager>()) sound->PlayClickSound();
        return true;
    });
    showState();
}

void ParentsCorner::update() {
    if (resetDoneUntil_ >= 0 && world().time() >= resetDoneUntil_) {
        resetDoneUntil_ = -1;
        if (eng::Object* note = world().get(resetDone)) note->setActive(false);
    }
}

void ParentsCorner::showState() {
    SoundManager& sound = SoundManager::instance(world());
    need(musicSwitch, "musicSwitch").show(sound.musicOn());
    need(soundsSwitch, "soundsSwitch").show(sound.effectsOn());
}

// Every store but the first is locked again.
void ParentsCorner::resetProgress() {
    eng::Preferences& prefs = *world().services().prefs;
    for (int store = 2; store <= static_cast<int>(kStores.size()); ++store) {
        const std::string key(unlockKey(store));
        if (prefs.getInt(key) != 0) prefs.setInt(key, 0);
    }
    clearFamilyRecords(prefs);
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
    if (name == "cornerResetYes") {
        resetProgress();
        need(confirmPanel, "confirmPanel").setActive(false);
        if (eng::Object* note = w.get(resetDone)) {
            note->setActive(true);
            resetDoneUntil_ = w.time() + resetDoneSeconds;
        }
        w.services().trace->event("corner", "progress reset");
    }
    if (name == "cornerPrivacy") AdsManager::instance(w).PrivacyPolicy();
    if (name == "cornerRate") AdsManager::instance(w).RateUs();
    if (name == "cornerMore") AdsManager::instance(w).MoreApps();
    if (name == "cornerAdsTest" && developerBuild(w)) openOverlayScreen(w, adsTest, "adsTest");
    showState();
}

// The reset question's "keep": nothing is reset.
void ParentsCorner::keep() {
    SoundManager::instance(world()).PlayClickSound();
    need(confirmPanel, "confirmPanel").setActive(false);
    showState();
}

void ParentsCorner::close() {
    SoundManager::instance(world()).PlayClickSound();
    closeOverlayScreen(object());
    showState();
}

} // namespace game
