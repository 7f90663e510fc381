// SoundManager: plays the game's short effects on the effect source (the first AudioSource on
// its own object) as overlapping one-shots, and holds the music source. It outlives every
// screen, so a sound started on a screen keeps playing after the screen is gone.
#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

#include <string>
#include <string_view>

namespace game {

class SoundManager : public eng::ComponentOf<SoundManager> {
  public:
    static constexpr const char* kTypeName = "SoundManager";
    static void describe(eng::Fields<SoundManager>& f);
    static const eng::MethodTable& methodTable();

    bool isTesting = false;
    bool showDebugLogs = false;
    std::string itemPick;
    std::string play;
    std::string home;
    std::string scanner;
    std::string btnClick;
    std::string keys;
    std::string itemPlaced;
    std::string coin;
    std::string walk;     // a walk arrow
    std::string locked;   // a tap on a store that is still locked
    std::string cheer;    // the shopping list is done
    std::string cardTap;  // the card reaches the terminal
    std::string paid;     // the payment went through
    std::string notThere; // something dropped where it does not belong glides back
    // The answers to touches on things that are not controls (game/effects/touch_answer.hpp).
    std::string giggle;  // a character
    std::string boing;   // a bouncy thing
    std::string pop;     // a small light thing
    std::string tok;     // a wooden or hard thing
    std::string pat;     // a backdrop: a wall, a floor
    std::string chime;   // a sign, a title
    std::string adClose; // a tap on a shown ad's close control (empty: the ad closes silently)
    eng::CompRef<eng::AudioSource> Background;

    static SoundManager& instance(eng::World& world);

    void PlayClickSound() { playEffect(btnClick, "btnClick"); }
    void PlayItemClickSound() { playEffect(itemPick, "itemPick"); }
    void PlayScannerSound() { playEffect(scanner, "scanner"); }
    void PlayItemPlacedSound() { playEffect(itemPlaced, "itemPlaced"); }
    void PlayCoinSound() { playEffect(coin, "coin"); }
    void PlaykeySound() { playEffect(keys, "keys"); }
    void PlayhomeSound() { playEffect(home, "home"); }
    void PlayWalkSound() { playIfSet(walk, "walk"); }
    void PlayLockedSound() { playIfSet(locked, "locked"); }
    void PlayCheerSound() { playIfSet(cheer, "cheer"); }
    void PlayCardTapSound() { playIfSet(cardTap, "cardTap"); }
    void PlayPaidSound() { playIfSet(paid, "paid"); }
    void PlayNotThereSound() { playIfSet(notThere, "notThere"); }
    enum class Answer { Giggle, Boing, Pop, Tok, Pat, Chime };
    void PlayAnswerSound(Answer a);

    // A spoken line (the parental gate's, the guiding voice's) in the language shown now: on the
    // effect source, but heard even with the effects switched off.
    void PlayVoice(const std::string& clip, std::string_view label);

    // Any other effect clip by name (the records' screens' own sounds), traced as `sound LABEL`;
    // nothing when `clip` is empty or the effects are switched off.
    void PlayEffect(const std::string& clip, const char* label) { playIfSet(clip, label); }
    // The music back at its authored volume (or silent when switched off), after a fade.
    void RestoreMusic() { applyMusic(); }

    void SetBackgroundMusicVolume(float value);
    void SetBackgroundMusicPitch(float value);

    // The grown-ups' switches, saved in the preferences at once ("musicOff", "soundsOff",
    // "voiceOff": 1 is off, so a fresh store means on) and applied at once. The voice is the one
    // that guides the child (VoicePlayer), not the parental gate's.
    static constexpr const char* kMusicOffKey = "musicOff";
    static constexpr const char* kSoundsOffKey = "soundsOff";
    static constexpr const char* kVoiceOffKey = "voiceOff";
    bool musicOn() const;
    bool effectsOn() const;
    bool voiceOn() const;
    void SetMusicOn(bool on);
    void SetEffectsOn(bool on);
    void SetVoiceOn(bool on);

    void awake() override;
    void start() override;

  private:
    void playEffect(const std::string& clip, const char* field);
    void applyMusic();

    float musicVolume_ = -1; // the music's authored volume, once known

    // The feedback sounds added later are optional: content without them stays quiet.
    void playIfSet(const std::string& clip, const char* field) {
        if (!clip.empty()) playEffect(clip, field);
    }
};

} // namespace game
