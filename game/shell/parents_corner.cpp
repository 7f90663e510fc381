/*
 * Runs the grown-ups' settings screen. Every control method plays the click, does its work through
 * whatever owns the setting, such as SoundManager, the gentle motion functions or the messages,
 * and ends in showState(). That reads the settings back and redraws the switches, so a switch is
 * only a picture and never the source of a value. A reset takes two steps, reset() to ask and
 * resetYes() to act, and update() later hides the note that confirms it.
 */
#include "game/shell/parents_corner.hpp"

#include "engine/core/world.hpp"
#include "engine/text/language_choice.hpp"
#include "engine/text/messages.hpp"
#include "engine/ui/input_system.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/parents/family_records.hpp"
#include "game/shell/developer_build.hpp"
#include "game/shell/gentle_motion.hpp"
#include "game/shell/overlay_screen.hpp"
#include "game/shell/sound_manager.hpp"
#include "game/shell/stores.hpp"

namespace game {

void ParentsCorner::describe(eng::Fields<ParentsCorner>& f) {
    f.field("musicSwitch", &ParentsCorner::musicSwitch)
        .required()
        .field("soundsSwitch", &ParentsCorner::soundsSwitch)
        .required()
        .field("motionSwitch", &ParentsCorner::motionSwitch)
        .field("voiceSwitch", &ParentsCorner::voiceSwitch)
        .field("confirmPanel", &ParentsCorner::confirmPanel)
        .required()
        .field("resetDone", &ParentsCorner::resetDone)
        .field("resetDoneSeconds", &ParentsCorner::resetDoneSeconds)
        .field("adsTestButton", &ParentsCorner::adsTestButton)
        .field("adsTest", &ParentsCorner::adsTest);
}

const eng::MethodTable& ParentsCorner::methodTable() {
    static const eng::MethodTable table = eng::MethodTable()
                                              .add("music", &ParentsCorner::music)
                                              .add("sounds", &ParentsCorner::sounds)
                                              .add("language", &ParentsCorner::language)
                                              .add("motion", &ParentsCorner::motion)
                                              .add("voice", &ParentsCorner::voice)
                                              .add("reset", &ParentsCorner::reset)
                                              .add("resetYes", &ParentsCorner::resetYes)
                                              .add("privacy", &ParentsCorner::privacy)
                                              .add("rate", &ParentsCorner::rate)
                                              .add("more", &ParentsCorner::more)
                                              .add("adsTest", &ParentsCorner::adsTestScreen)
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
    // Does what keep() does, hide the question and click, but looks up the panel and the sound at
    // each press. It holds only the world and the panel's id, not this component, and it reports
    // the key as handled so that the corner below stays open.
    w.input().addModalKeyHandler(panel, [&w, panel](int code) {
        if (code != eng::InputSystem::kBackKey) return false;
        if (eng::Object* o = w.get(panel)) o->setActive(false);
        if (auto* sound = w.findFirst<SoundManager>()) sound->PlayClickSound();
        return true;
    });
    showState();
}

void ParentsCorner::update() {
    // -1 means no note is showing. Setting it back makes the hiding happen once per reset.
    if (resetDoneUntil_ >= 0 && world().time() >= resetDoneUntil_) {
        resetDoneUntil_ = -1;
        if (eng::Object* note = world().get(resetDone)) note->setActive(false);
    }
}

// Takes each state from its owner, so it can be called after any change and as often as wanted.
// The music and sounds switches are required; motion and voice are skipped when the content has
// none.
void ParentsCorner::showState() {
    SoundManager& sound = SoundManager::instance(world());
    need(musicSwitch, "musicSwitch").show(sound.musicOn());
    need(soundsSwitch, "soundsSwitch").show(sound.effectsOn());
    if (eng::Object* o = world().get(motionSwitch.object))
        if (auto* s = o->get<OnOffSwitch>()) s->show(gentleMotionOn(world()));
    if (eng::Object* voice = world().get(voiceSwitch.object))
        if (auto* s = voice->get<OnOffSwitch>()) s->show(sound.voiceOn());
}

// Every store but the first is locked again.
void ParentsCorner::resetProgress() {
    eng::Preferences& prefs = *world().services().prefs;
    // One durable write: a reset is done whole or not at all.
    eng::PreferencesBatch batch(prefs);
    // Counting starts at 2 because the first store stays open: with three stores, the keys for 2
    // and 3 are cleared. Keys already at 0 are not written again.
    for (int store = 2; store <= static_cast<int>(kStores.size()); ++store) {
        const std::string key(unlockKey(store));
        if (prefs.getInt(key) != 0) prefs.setInt(key, 0);
    }
    // Must stay inside this function, while `batch` is alive, so that the family records go in the
    // same write as the unlock flags.
    clearFamilyRecords(prefs);
}

// Every control plays the click first (the sounds switch after switching), so that switching
// the effects off is still heard and on is heard at once.
void ParentsCorner::click() {
    SoundManager::instance(world()).PlayClickSound();
}

void ParentsCorner::music() {
    click();
    SoundManager& sound = SoundManager::instance(world());
    // Flips what the sound manager reports, not what the switch shows.
    sound.SetMusicOn(!sound.musicOn());
    showState();
}

// The click before switching the effects off, so that it is still heard; after switching on.
void ParentsCorner::sounds() {
    SoundManager& sound = SoundManager::instance(world());
    // `on` is the state being switched to, so the two tests below put the click on the side of the
    // change where effects are on.
    const bool on = !sound.effectsOn();
    if (!on) click();
    sound.SetEffectsOn(on);
    if (on) click();
    showState();
}

void ParentsCorner::motion() {
    click();
    setGentleMotion(world(), !gentleMotionOn(world()));
    showState();
}

void ParentsCorner::voice() {
    click();
    SoundManager& sound = SoundManager::instance(world());
    sound.SetVoiceOn(!sound.voiceOn());
    showState();
}

// The languages go round in the order the content lists them; the choice outlives the run.
void ParentsCorner::language() {
    click();
    eng::World& w = world();
    const auto& languages = eng::messages(w).languages();
    if (languages && !languages->empty()) {
        // Stays 0 when the current language is not in the list, so the first one is chosen. With
        // three languages, the last at index 2 gives (2 + 1) % 3 = 0 and goes round to the first.
        std::size_t next = 0;
        for (std::size_t i = 0; i < languages->size(); ++i)
            if ((*languages)[i].code == eng::messages(w).language())
                next = (i + 1) % languages->size();
        const std::string& code = (*languages)[next].code;
        // The language is shown first, then saved as a number, since the preference is an int and
        // not the code's text.
        eng::showLanguage(w, code);
        w.services().prefs->setInt(eng::kLanguagePrefKey, eng::languagePrefValue(code));
    }
    showState();
}

void ParentsCorner::reset() {
    click();
    // Only asks; no progress is touched until resetYes().
    need(confirmPanel, "confirmPanel").setActive(true);
    showState();
}

void ParentsCorner::resetYes() {
    click();
    eng::World& w = world();
    resetProgress();
    need(confirmPanel, "confirmPanel").setActive(false);
    // The note is optional, and the timer starts only if there is one. With the default 4 seconds,
    // a reset at 10 hides it in the first update at or after 14; another reset meanwhile moves the
    // end later.
    if (eng::Object* note = w.get(resetDone)) {
        note->setActive(true);
        resetDoneUntil_ = w.time() + resetDoneSeconds;
    }
    w.services().trace->event("corner", "progress reset");
    showState();
}

void ParentsCorner::privacy() {
    click();
    AdsManager::instance(world()).PrivacyPolicy();
    showState();
}

void ParentsCorner::rate() {
    click();
    AdsManager::instance(world()).RateUs();
    showState();
}

void ParentsCorner::more() {
    click();
    AdsManager::instance(world()).MoreApps();
    showState();
}

void ParentsCorner::adsTestScreen() {
    click();
    // Tested here as well as in start(), because hiding the button does not stop the method from
    // being called some other way.
    if (developerBuild(world())) openOverlayScreen(world(), adsTest, "adsTest");
    showState();
}

// The reset question's "keep": nothing is reset.
void ParentsCorner::keep() {
    click();
    // Hiding the panel is enough to call the reset off, as nothing was changed when the question
    // came up.
    need(confirmPanel, "confirmPanel").setActive(false);
    showState();
}

void ParentsCorner::close() {
    click();
    // Removes the whole overlay this corner sits in. The parental gate takes a corner in the world
    // as proof of a grown-up, so once it is gone links ask the question again.
    closeOverlayScreen(object());
    showState();
}

} // namespace game
