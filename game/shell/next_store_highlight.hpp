// NextStoreHighlight: a glow that sits behind the newest open store on the selection, so the
// store to play next stands out. It follows the last store (in store order) whose button works.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"

namespace game {

class NextStoreHighlight : public eng::ComponentOf<NextStoreHighlight> {
  public:
    static constexpr const char* kTypeName = "NextStoreHighlight";
    static void describe(eng::Fields<NextStoreHighlight>& f);

    eng::CompList<eng::Button> stores; // all store buttons, in store order

    void start() override { update(); }
    void update() override;
};

} // namespace game
