// VoiceGuide: what the voice says in a store, driven by the level's phase. Entering, the store's
// name and how many goods to find; each good that lands, how many are left ("Find five more!");
// then "Scan it!", "Coins or card?" (the coins count themselves, PaymentMethod), "Into the bag!"
// and "Home!". When the child makes no progress for `idleSeconds` (no good picked, no step
// taken, nothing scanned, paid or bagged; the back key's question stops the clock), the hand
// demonstrates the next move and the prompt of the step is said once more, and again after
// each further wait.
#pragma once

#include "engine/core/component.hpp"
#include "game/shell/voice_lines.hpp"
#include "game/store/level_phase.hpp"

#include <cstdint>

namespace game {

class HandbagStore;

class VoiceGuide : public eng::ComponentOf<VoiceGuide> {
  public:
    static constexpr const char* kTypeName = "VoiceGuide";
    static void describe(eng::Fields<VoiceGuide>& f);

    std::int32_t store = 0;    // which store's name (0 … 9)
    eng::ObjectId hint;        // the hand (HandHint) that demonstrates
    eng::ObjectId leaveChoice; // its question (LeaveChoice) holds the clock while it is up
    float idleSeconds = 6;

    // The line of the step the level is at, or null where it has none.
    const voice::Line* prompt() const;

    void start() override;
    void update() override;
    void onDestroy() override; // leaving the store: what it still had to say is not said

  private:
    struct Progress {
        LevelPhase phase;
        std::int32_t toFind, picked, earning, coins, bagged;
        float aisle;
        std::size_t typed;
        bool keypad;
        friend bool operator==(const Progress&, const Progress&) = default;
    };
    HandbagStore& level() const;
    Progress progress() const;
    void onPhase(LevelPhase phase);
    void nudge();

    bool greeted_ = false;
    std::int32_t toFind_ = 0;
    Progress last_{};
    float idle_ = 0;
};

} // namespace game
