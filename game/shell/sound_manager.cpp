/*
 * Plays one-shot effects and voice lines through the audio source on this object, and steers a
 * separate music source. Effects pass through playEffect, which reads the saved switch on each
 * call; optional clips go through playIfSet first, so an empty name plays nothing. Voice lines
 * take their own path and skip that switch. Music runs on, so its switch works by volume:
 * applyMusic sets it to zero or to the remembered level, and must run after each change of the
 * preference.
 */
#include "game/shell/sound_manager.hpp"

#include "engine/ads/ad_clients.hpp"
#include "engine/audio/language_clips.hpp"

namespace game {

void SoundManager::describe(eng::Fields<SoundManager>& f) {
    f.field("isTesting", &SoundManager::isTesting)
        .field("showDebugLogs", &SoundManager::showDebugLogs)
        .clip("itemPick", &SoundManager::itemPick)
        .clip("play", &SoundManager::play)
        .clip("home", &SoundManager::home)
        .clip("scanner", &SoundManager::scanner)
        .clip("btnClick", &SoundManager::btnClick)
        .clip("keys", &SoundManager::keys)
        .clip("itemPlaced", &SoundManager::itemPlaced)
        .clip("coin", &SoundManager::coin)
        .clip("walk", &SoundManager::walk)
        .clip("locked", &SoundManager::locked)
        .clip("cheer", &SoundManager::cheer)
        .clip("cardTap", &SoundManager::cardTap)
        .clip("paid", &SoundManager::paid)
        .clip("notThere", &SoundManager::notThere)
        .clip("giggle", &SoundManager::giggle)
        .clip("boing", &SoundManager::boing)
        .clip("pop", &SoundManager::pop)
        .clip("tok", &SoundManager::tok)
        .clip("pat", &SoundManager::pat)
        .clip("chime", &SoundManager::chime)
        .clip("adClose", &SoundManager::adClose)
        .field("Background", &SoundManager::Background);
}

const eng::MethodTable& SoundManager::methodTable() {
    static const eng::MethodTable table =
        eng::MethodTable()
            .add("PlayClickSound", &SoundManager::PlayClickSound)
            .add("PlayItemClickSound", &SoundManager::PlayItemClickSound)
            .add("PlayScannerSound", &SoundManager::PlayScannerSound)
            .add("PlayItemPlacedSound", &SoundManager::PlayItemPlacedSound)
            .add("PlayCoinSound", &SoundManager::PlayCoinSound)
            .add("PlaykeySound", &SoundManager::PlaykeySound)
            .add("PlayhomeSound", &SoundManager::PlayhomeSound)
            .add("PlayWalkSound", &SoundManager::PlayWalkSound)
            .add("PlayLockedSound", &SoundManager::PlayLockedSound)
            .add("PlayCheerSound", &SoundManager::PlayCheerSound)
            .add("PlayCardTapSound", &SoundManager::PlayCardTapSound)
            .add("PlayPaidSound", &SoundManager::PlayPaidSound)
            .add("PlayNotThereSound", &SoundManager::PlayNotThereSound);
    return table;
}

// Answer clips are optional, so each case goes through playIfSet and an unset one stays quiet.
void SoundManager::PlayAnswerSound(Answer a) {
    switch (a) {
    case Answer::Giggle:
        return playIfSet(giggle, "giggle");
    case Answer::Boing:
        return playIfSet(boing, "boing");
    case Answer::Pop:
        return playIfSet(pop, "pop");
    case Answer::Tok:
        return playIfSet(tok, "tok");
    case Answer::Pat:
        return playIfSet(pat, "pat");
    case Answer::Chime:
        return playIfSet(chime, "chime");
    }
}

SoundManager& SoundManager::instance(eng::World& world) {
    return eng::registeredInstance<SoundManager>(world);
}

void SoundManager::awake() {
    // Other code reaches this component through instance, which looks up what is registered here.
    eng::registerOrRemoveDuplicate(*this);
}

void SoundManager::start() {
    applyMusic();
    // An ad's close control clicks as the game's controls do, when the content gives it a clip.
    eng::World& w = world();
    // The callback looks the manager up at each call instead of capturing this, so it does not
    // hold on to one particular component.
    eng::ads::adClients(w).stage().setCloseAnswer([&w] {
        SoundManager& s = instance(w);
        s.playIfSet(s.adClose, "adClose");
    });
}

bool SoundManager::musicOn() const {
    // The preference stores "off", so the test is inverted: 0 means on, and any other value means
    // off.
    return world().services().prefs->getInt(kMusicOffKey) == 0;
}

bool SoundManager::effectsOn() const {
    return world().services().prefs->getInt(kSoundsOffKey) == 0;
}

bool SoundManager::voiceOn() const {
    return world().services().prefs->getInt(kVoiceOffKey) == 0;
}

void SoundManager::SetMusicOn(bool on) {
    world().services().prefs->setInt(kMusicOffKey, on ? 0 : 1);
    // The new preference alone would not change music that is already playing.
    applyMusic();
}

void SoundManager::SetEffectsOn(bool on) {
    // Nothing more to apply: the next playEffect reads the new value, and an effect already
    // started is not touched here.
    world().services().prefs->setInt(kSoundsOffKey, on ? 0 : 1);
}

void SoundManager::SetVoiceOn(bool on) {
    // Only the preference changes here; PlayVoice does not consult it, so a caller that should
    // respect this switch has to ask voiceOn itself.
    world().services().prefs->setInt(kVoiceOffKey, on ? 0 : 1);
}

void SoundManager::applyMusic() {
    eng::Object* o = world().get(Background.object);
    eng::AudioSource* music = o ? o->get<eng::AudioSource>() : nullptr;
    // Content without a music source is accepted: there is simply nothing to set.
    if (!music) return;
    // A negative value means not yet read. The level has to be taken before the first setVolume,
    // or starting with music off would remember zero. With an authored 0.6 and music off, 0.6 is
    // kept and 0 is set; switching on brings back 0.6.
    if (musicVolume_ < 0) musicVolume_ = music->volume;
    music->setVolume(musicOn() ? musicVolume_ : 0.0f);
}

void SoundManager::playEffect(const std::string& clip, const char* field) {
    // Tested before the source is looked up, so a missing AudioSource is reported only while
    // effects are on.
    if (!effectsOn()) return;
    eng::AudioSource* effects = object().get<eng::AudioSource>();
    if (!effects) eng::fail("no effect AudioSource on " + object().name);
    effects->playOneShot(clip, 1.0f, field);
}

// The trace names the clip of another language: "sound uk/voice_home", "sound gateVoice
// uk/say_grownups".
void SoundManager::PlayVoice(const std::string& clip, std::string_view label) {
    eng::AudioSource* effects = object().get<eng::AudioSource>();
    if (!effects) eng::fail("no effect AudioSource on " + object().name);
    const std::string spoken = eng::clipInLanguage(world(), clip);
    // An unchanged name means there is no separate clip for the language, and the caller's label
    // is traced alone.
    if (spoken == clip)
        effects->playOneShot(clip, 1.0f, label);
    else
        effects->playOneShot(spoken, 1.0f,
                             label == clip ? spoken : std::string(label) + " " + spoken);
}

void SoundManager::SetBackgroundMusicVolume(float value) {
    // Changes the source but not musicVolume_, so RestoreMusic can return to the authored level
    // after a fade.
    need(Background, "Background").setVolume(value);
}

void SoundManager::SetBackgroundMusicPitch(float value) {
    need(Background, "Background").setPitch(value);
}

} // namespace game
