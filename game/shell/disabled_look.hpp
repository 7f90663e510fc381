// DisabledLook: colours its object's Image by the state of a button, every frame: the shop tile
// turns grey and its padlock shows while the store's button is disabled.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"

namespace game {

class DisabledLook : public eng::ComponentOf<DisabledLook> {
  public:
    static constexpr const char* kTypeName = "DisabledLook";
    static void describe(eng::Fields<DisabledLook>& f);

    eng::CompRef<eng::Button> button;
    eng::Color enabledColor{255, 255, 255, 255};
    eng::Color disabledColor{128, 128, 128, 255};

    void start() override { update(); }
    void update() override;
};

} // namespace game
