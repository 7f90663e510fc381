// ParentalGate: the grown-up's question in front of every link out of the game. A calm panel
// over a dimmed screen names three digits in words ("seven, two, nine") over a keypad of
// numerals; tapping those digits in that order lets the link through. A four-year-old who taps
// at random gets it wrong at once. A wrong digit or the close control (or the back key) simply
// closes the panel, without a sad sound; after three wrong answers in a row the gate stays
// locked for a minute and shows a padlock and how long is left. Each showing asks a new
// question.
//
// The voice never gives the answer away: a child who knows numerals would pass by listening.
// When the panel opens it says one kind line for the child ("Just for grown-ups"), the
// same whatever the question, and the speaker control says that line again.
//
// The panel is the authored template "ParentalGate"; this component sits on its root.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

#include <cstdint>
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
    // The digits tapped so far and a blank for each to come; while locked, the time left.
    eng::CompRef<eng::Text> progress;
    eng::ObjectId keypad;     // the keys "gateKey0" … "gateKey9"
    eng::ObjectId lockedNote; // shown instead of the keypad while locked
    eng::ObjectId speaker;    // says the line again
    // Messages: the ten number words (comma-separated) and the question, whose "{digits}"
    // becomes the three words asked for.
    std::string digitWords = "gate.digits";
    std::string prompt = "gate.prompt";
    std::string voiceLine; // the clip of the line for the child; empty: the gate stays silent
    std::string saying;    // the message of that clip's words, for the record (no digit)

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
    // Picks up a lock saved by an earlier run, so that it runs out while the game is played.
    static void restoreLock(eng::World& world);
    // Seconds the lock has still to run; 0 when unlocked.
    static double lockSecondsLeft(eng::World& world);
    // The lock outlives a restart: its end is saved under this key, in seconds on the system
    // clock counted from 2025 (negative before; 0 means no lock). However the clock is set when
    // the game comes back, at most a minute is left, and a lock that has run out is cleared, so
    // it never comes back.
    static constexpr const char* kLockedUntilKey = "gateLockedUntil";
    static constexpr std::int64_t k2025 = 1735689600; // 2025-01-01 00:00 UTC, in Unix seconds
    static std::int64_t clockSeconds(eng::World& world);

    // The digits to tap, in order (for the headless runner's `answer gate`).
    const std::vector<int>& answer() const { return answer_; }
    void OnKey(int digit); // each of the ten keys calls it with its own digit
    void OnClose();        // the close control
    void OnSay();          // the speaker control: says the line again

    void update() override;

  private:
    void setUp();
    void showProgress();
    void finish(const char* how);

    std::function<void()> onAnswered_;
    std::vector<int> answer_;
    std::size_t entered_ = 0;
    bool done_ = false;
    bool showingLock_ = false;
};

// Keeps an eye on a running lock from outside any screen, so that the saved end is cleared the
// moment the minute is over, whether or not the gate is up then.
class GateLockWatch : public eng::ComponentOf<GateLockWatch> {
  public:
    static constexpr const char* kTypeName = "GateLockWatch";
    void update() override;
};

} // namespace game
