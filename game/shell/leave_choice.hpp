// LeaveChoice: what the back key does inside a store. A child's stray edge swipe must not throw
// the cart away, so the first press shows a big choice of two pictures, stay (the cart) and leave
// (the door), and a second press, or the door, leaves for the store selection, as the back key
// always did: no sound of home, no unlock, no ad. With "backLeavesAtOnce" (game.json "play")
// the first press leaves.
#pragma once

#include "engine/core/component.hpp"

namespace eng {
class World;
}

namespace game {

class LeaveChoice : public eng::ComponentOf<LeaveChoice> {
  public:
    static constexpr const char* kTypeName = "LeaveChoice";
    static void describe(eng::Fields<LeaveChoice>& f);
    static const eng::MethodTable& methodTable();

    eng::ObjectId panel; // the choice itself, hidden until the back key asks

    // The back key on a store's screen: true when the store is to be left now.
    bool onBackKey();
    bool shown() const;

    void OnStay();
    void OnLeave();
};

// The back key inside a store: shows the screen's choice, or says the store is to be left now
// (the second press, a screen without a choice, or "backLeavesAtOnce").
bool backKeyLeavesStore(eng::World& world);

} // namespace game
