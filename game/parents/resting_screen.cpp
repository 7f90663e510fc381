/*
 * Puts up a copy of the resting screen and runs it until play time allows the game again. show()
 * makes the copy and gives it the back key; start() notes the time and the music's volume, from
 * which update() works out the fade. update() also ends the sleeper's stir and asks PlayClock each
 * frame whether to go. Both ways out, a changed clock and one more visit, meet in leave(), which
 * acts once. After that leaving_ stops update() and makes shown() answer false.
 */
#include "game/parents/resting_screen.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/input_system.hpp"
#include "game/parents/play_clock.hpp"
#include "game/parents/progress_texts.hpp"
#include "game/parents/world_lookup.hpp"
#include "game/shell/parental_gate.hpp"
#include "game/shell/sound_manager.hpp"

#include <algorithm>

namespace game {

// stirSeconds must be above 0, while musicFadeSeconds may be 0, which update() treats as silence
// at once.
void RestingScreen::describe(eng::Fields<RestingScreen>& f) {
    f.field("sleeper", &RestingScreen::sleeper)
        .required()
        .field("grownUpPanel", &RestingScreen::grownUpPanel)
        .required()
        .field("playedText", &RestingScreen::playedText)
        .clip("hush", &RestingScreen::hush)
        .field("musicFadeSeconds", &RestingScreen::musicFadeSeconds)
        .range(0, 60)
        .field("stirSeconds", &RestingScreen::stirSeconds)
        .above(0, 10);
}

const eng::MethodTable& RestingScreen::methodTable() {
    static const eng::MethodTable table = eng::MethodTable()
                                              .add("OnTouch", &RestingScreen::OnTouch)
                                              .add("AskGrownUp", &RestingScreen::AskGrownUp)
                                              .add("OneMoreVisit", &RestingScreen::OneMoreVisit)
                                              .add("HidePanel", &RestingScreen::HidePanel)
                                              .dismissing();
    return table;
}

bool RestingScreen::shown(eng::World& world) {
    RestingScreen* screen = topLevelWith<RestingScreen>(world);
    return screen && !screen->leaving_;
}

void RestingScreen::show(eng::World& world, eng::ObjectId source) {
    if (shown(world)) return;
    const eng::Object* t = world.get(source);
    // Checked before the copy is made, so a wrong template leaves nothing behind in the world.
    if (!t || !t->get<RestingScreen>())
        eng::fail("restingScreen is not a template with a RestingScreen");
    eng::Object& copy = world.instantiate(*t);
    copy.setKeepAlive();
    // The key handler below keeps the id, not a pointer, and looks the screen up at each press,
    // because the object may be gone by then.
    eng::ObjectId id = copy.id();
    // The back key never leaves the resting screen: it asks for a grown-up, or closes the
    // grown-up's panel.
    world.input().addModalKeyHandler(id, [&world, id](int code) {
        // Other keys are passed on; the back key counts as handled even when the screen is no
        // longer found.
        if (code != eng::InputSystem::kBackKey) return false;
        if (eng::Object* o = world.get(id))
            if (auto* screen = o->get<RestingScreen>()) {
                eng::Object* panel = world.get(screen->grownUpPanel);
                if (panel && panel->activeSelf())
                    screen->HidePanel();
                else
                    screen->AskGrownUp();
            }
        return true;
    });
    world.services().trace->event("notice", "timeUp");
}

void RestingScreen::start() {
    shownAt_ = world().time();
    need(grownUpPanel, "grownUpPanel").setActive(false);
    // With no music source found, musicFrom_ stays at -1 and update() leaves the volume alone.
    if (auto* sound = world().findFirst<SoundManager>())
        if (eng::Object* o = world().get(sound->Background.object))
            if (auto* music = o->get<eng::AudioSource>()) musicFrom_ = music->volume;
}

void RestingScreen::update() {
    eng::World& w = world();
    if (leaving_) return;
    if (musicFrom_ > 0) {
        // A fade time of 0 goes straight to the end without a division. With a volume of 0.8 and 4
        // seconds, one second in gives t = 0.25 and a level of 0.6.
        double t = musicFadeSeconds > 0 ? (w.time() - shownAt_) / musicFadeSeconds : 1;
        float level = musicFrom_ * static_cast<float>(1 - std::clamp(t, 0.0, 1.0));
        if (auto* sound = registeredOrNull<SoundManager>(w)) sound->SetBackgroundMusicVolume(level);
        // Ends the fade only after the level of 0 has been set above.
        if (t >= 1) musicFrom_ = 0;
    }
    // A negative stirUntil_ means the sleeper is not stirring, so "sleep" is started once per stir
    // and not every frame.
    if (stirUntil_ >= 0 && w.time() >= stirUntil_) {
        stirUntil_ = -1;
        if (eng::Object* o = w.get(sleeper))
            if (auto* anim = o->get<eng::Animator>()) anim->play("sleep");
    }
    // While the parental gate is up the screen stays, even if play time is no longer over; it goes
    // on a later frame, once the gate has closed.
    if (!PlayClock::restsNow(w) && !topLevelWith<ParentalGate>(w)) leave();
}

void RestingScreen::OnTouch() {
    eng::World& w = world();
    if (auto* sound = w.findFirst<SoundManager>()) sound->PlayEffect(hush, "hush");
    if (eng::Object* o = w.get(sleeper))
        if (auto* anim = o->get<eng::Animator>()) anim->play("stir");
    // Each touch moves the end of the stir: with 1.2 seconds, touches at 10.0 and 11.0 keep it
    // going until 12.2.
    stirUntil_ = w.time() + stirSeconds;
}

void RestingScreen::AskGrownUp() {
    eng::World& w = world();
    if (auto* sound = w.findFirst<SoundManager>()) sound->PlayClickSound();
    // The answer may come much later, so the callback finds the screen again by its id and does
    // nothing if it has gone.
    eng::ObjectId self = object().id();
    ParentalGate::whenGrownUp(w, [&w, self] {
        if (eng::Object* o = w.get(self))
            if (auto* screen = o->get<RestingScreen>()) {
                // The text is filled in before the panel appears, so old minutes are not seen.
                screen->showPlayed();
                screen->need(screen->grownUpPanel, "grownUpPanel").setActive(true);
            }
    });
}

void RestingScreen::OneMoreVisit() {
    eng::World& w = world();
    if (auto* sound = w.findFirst<SoundManager>()) sound->PlayClickSound();
    if (PlayClock* clock = PlayClock::find(w)) clock->grantOneMoreVisit();
    // Called directly instead of waiting for update(), so the screen goes even when there is no
    // PlayClock.
    leave();
}

void RestingScreen::HidePanel() {
    if (auto* sound = world().findFirst<SoundManager>()) sound->PlayClickSound();
    need(grownUpPanel, "grownUpPanel").setActive(false);
}

void RestingScreen::showPlayed() {
    eng::Object* o = world().get(playedText.object);
    auto* text = o ? o->get<eng::Text>() : nullptr;
    PlayClock* clock = PlayClock::find(world());
    if (!text || !clock) return;
    // Whole minutes, rounded down: 119 seconds count as 1.
    int played = clock->secondsToday() / 60;
    int limit = PlayClock::limitMinutes(*world().services().prefs);
    text->setText(playedTodayText(world(), played, limit));
}

void RestingScreen::leave() {
    if (leaving_) return;
    // Set before the music is restored, so update() cannot go on fading it afterwards.
    leaving_ = true;
    if (auto* sound = world().findFirst<SoundManager>()) sound->RestoreMusic();
    world().remove(object());
}

} // namespace game
