// LockedStore: answers a tap on a store that is still locked. While the store's button is
// disabled, a see-through cover over the tile takes the tap: the padlock's "knock knock" plays
// and the tile gives a small shake. Once the store is open the cover steps aside.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"

namespace game {

class LockedStore : public eng::ComponentOf<LockedStore> {
  public:
    static constexpr const char* kTypeName = "LockedStore";
    static constexpr float kShakeSeconds = 0.45f;
    static constexpr float kShakePixels = 14; // canvas pixels, sideways
    static void describe(eng::Fields<LockedStore>& f);
    static const eng::MethodTable& methodTable();

    eng::CompRef<eng::Button> button; // the store's own button
    eng::ObjectId cover;              // takes the taps while the store is locked

    void start() override { update(); }
    void update() override;
    void onLockedTap();

  private:
    double shakeEnds_ = 0; // in the level's running time
};

} // namespace game
