#include "game/shell/parents_corner.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/input_system.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/shell/overlay_screen.hpp"
#include "game/shell/sound_manager.hpp"

namespace game {

void ParentsCorner::describe(eng::Fields<ParentsCorner>& f) {
    f.field("musicState", &ParentsCorner::musicState)
        .required()
        .field("soundsState", &ParentsCorner::soundsState)
        .required()
        .field("voiceState", &ParentsCorner::voiceState)
        .field("confirmPanel", &ParentsCorner::confirmPanel)
        .required()
        .field("adsTest", &ParentsCorner::adsTest)
        .field("progressKeys", &ParentsCorner::progressKeys);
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
    if (auto* voice = world().get(voiceState.object))
        if (auto* text = voice->get<eng::Text>()) text->setText(sound.voiceOn() ? "on" : "off");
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
}

void ParentsCorner::OnButton() {
    eng::World& w = world();
    const std::string name = w.input().selectedName();
    SoundManager& sound = SoundManager::instance(w);
    // The click first, so that switching the effects off is still heard and on is heard at once.
    if (name != "cornerSounds") sound.PlayClickSound();
    if (name == "cornerMusic") sound.SetMusicOn(!sound.musicOn());
    if (name == "cornerVoice") sound.SetVoiceOn(!sound.voiceOn());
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
