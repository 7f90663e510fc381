// ParentalGate: the grown-up's question in front of every link out of the game. A calm panel
// over a dimmed screen names three digits in words ("seven, two, nine") and shows a keypad of
// numerals; tapping those digits in that order lets the link through. A four-year-old who taps
// at random gets it wrong at once. A wrong digit or the close control (or the back key) simply
// closes the panel, without a sad sound; after three wrong answers the gate stays locked for a
// minute and shows only a padlock. Each showing asks a new question.
//
// Reading is not the only way in: when the panel opens it also says its question ("tap ...
// seven ... two ... nine"), one clip a word, and the big speaker control says it again. The
// voice plays even with the sound effects switched off in the parents' corner: the one who
// hears it is the grown-up the switch was set by, and a parent who cannot read the panel
// (small print, poor sight, another language) would otherwise be shut out of the corner for good.
//
// The panel is the authored template "ParentalGate"; this component sits on its root.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

#include <functional>
#include <string>
#include <vector>

namespace game {

class ParentalGate : public eng::ComponentOf<ParentalGate> {
  public:
    static constexpr const char* kTypeName = "ParentalGate";
    static constexpr const char* kTemplate = "ParentalGate";
    static constexpr int kDigits = 3;
    static constexpr int kWrongAnswersToLock = 3;
    static constexpr double kLockSeconds = 60;
    static void describe(eng::Fields<ParentalGate>& f);
    static const eng::MethodTable& methodTable();

    eng::CompRef<eng::Text> question; // the digits in words
    eng::CompRef<eng::Text> progress; // the digits tapped so far and a blank for each to come
    eng::ObjectId keypad;             // the keys "gateKey0" … "gateKey9"
    eng::ObjectId lockedNote;         // shown instead of the keypad while locked
    eng::ObjectId speaker;            // says the question again; hidden while locked
    std::string digitWords = "zero,one,two,three,four,five,six,seven,eight,nine";
    std::string prompt = "Grown-ups: tap {digits}";
    std::string voiceTap;    // the clip that says "tap"; empty: the gate stays silent
    std::string voiceDigits; // ten clips, "zero" to "nine", separated by commas
    static constexpr double kWordSeconds = 0.9; // from the start of one spoken word to the next

    // Shows the gate; `onAnswered` runs once it has been answered right. While a gate is up a
    // second request is dropped (the first one stands).
    static void ask(eng::World& world, std::function<void()> onAnswered);
    // Runs `then` at once when the game's settings turn the gate off or a grown-up is in the
    // parents' corner; otherwise asks first.
    static void whenGrownUp(eng::World& world, std::function<void()> then);
    // The gate that is up, or null.
    static ParentalGate* shown(eng::World& world);
    // A grown-up has passed the gate and is still in the parents' corner.
    static bool grownUpPresent(eng::World& world);
    static bool locked(eng::World& world);
    // The lock outlives a restart: its end is saved under this key, in seconds on the system
    // clock since 2025 (an int holds those until 2093). A clock set back after the lock began
    // cannot stretch it: the remaining time is capped at a minute.
    static constexpr const char* kLockedUntilKey = "gateLockedUntil";
    static int clockSeconds();

    // The digits to tap, in order (for the headless runner's `answer gate`).
    const std::vector<int>& answer() const { return answer_; }
    void OnKey();   // bound to the ten keys; tells them apart by the selected control name
    void OnClose(); // the close control
    void OnSay();   // the speaker control: says the question again from its start

    void update() override;

  private:
    void setUp();
    void showProgress();
    void finish(const char* how);
    void sayNextWord();

    std::function<void()> onAnswered_;
    std::vector<int> answer_;
    std::size_t entered_ = 0;
    bool done_ = false;
    // The question being spoken: the next word (0 is "tap", then the digits) and when it starts.
    std::size_t nextWord_ = 0;
    double nextWordAt_ = 0;
    bool speaking_ = false;
};

} // namespace game
