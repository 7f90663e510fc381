#include "game/shell/parents_corner.hpp"

#include "engine/core/world.hpp"
#include "engine/text/language_choice.hpp"
#include "engine/text/messages.hpp"
#include "engine/ui/input_system.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/parents/family_records.hpp"
#include "game/shell/developer_build.hpp"
#include "game/shell/overlay_screen.hpp"
#include "game/shell/sound_manager.hpp"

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
        .field("adsTest", &ParentsCorner::adsTest)
        .field("progressKeys", &ParentsCorner::progressKeys);
}

const eng::MethodTable& ParentsCorner::methodTable() {
    static const eng::MethodTable table =
        eng::MethodTable().add("OnButton", &ParentsCorner::OnButton);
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

void ParentsCorner::resetProgress() {
    eng::Preferences& prefs = *world().services().prefs;
    std::string key;
    auto clear = [&] {
        auto first = key.find_first_not_of(' ');
        if (first != std::string::npos) {
            std::string k = key.substr(first, key.find_last_not_of(' ') - first + 1);
            if (prefs.getInt(k) != 0) prefs.setInt(k, 0);
        }
        key.clear();
    };
    for (char c : progressKeys) {
        if (c == ',')
            clear();
        else
            key += c;
    }
    clear();
    clearFamilyRecords(prefs);
}

// The languages go round in the order the content lists them; the choice outlives the run.
void ParentsCorner::showNextLanguage() {
    eng::World& w = world();
    const auto& languages = eng::messages(w).languages();
    if (!languages || languages->empty()) return;
    std::size_t next = 0;
    for (std::size_t i = 0; i < languages->size(); ++i)
        if ((*languages)[i].code == eng::messages(w).language()) next = (i + 1) % languages->size();
    const std::string& code = (*languages)[next].code;
    eng::showLanguage(w, code);
    w.services().prefs->setInt(eng::kLanguagePrefKey, eng::languagePrefValue(code));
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
    if (name == "cornerLanguage") showNextLanguage();
    if (name == "cornerReset") need(confirmPanel, "confirmPanel").setActive(true);
    if (name == "cornerResetNo") need(confirmPanel, "confirmPanel").setActive(false);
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
    if (name == "cornerClose") closeOverlayScreen(object());
    showState();
}

} // namespace game
