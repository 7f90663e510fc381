// CharacterMoves: a character drawn in parts (head, body, arms and legs are pictures of their
// own) that its Animator moves as the level goes. Between moves it plays "idle" (breathing);
// the states named here answer the level: the shopper cheers when a good lands in the cart and
// jumps once every good is in the bag, the cashier smiles at each scan and waves at the end.
// The walk ("characterWalk") is played by the level itself at each step. A move that does not
// loop goes back to idle when it ends. Blinking eyes carry an animator of their own.
#pragma once

#include "engine/core/component.hpp"

#include <string>

namespace game {

class CharacterMoves : public eng::ComponentOf<CharacterMoves> {
  public:
    static constexpr const char* kTypeName = "CharacterMoves";
    static constexpr const char* kIdle = "idle";
    static void describe(eng::Fields<CharacterMoves>& f);

    eng::ObjectId level;   // the object carrying the level's HandbagStore
    std::string onGood;    // played when a good lands in the cart ("" for none)
    std::string onScan;    // played when an item starts its scan
    std::string onAllDone; // played once every good is in the bag

    void start() override;
    void update() override;

  private:
    void play(const std::string& state);
};

} // namespace game
