// OverlayOpener: a button's way to show an overlay screen (overlay_screen.hpp) with a click: its
// `screen` is the template shown over the game. The parents' corner opens its progress page so.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class OverlayOpener : public eng::ComponentOf<OverlayOpener> {
  public:
    static constexpr const char* kTypeName = "OverlayOpener";
    static void describe(eng::Fields<OverlayOpener>& f);
    static const eng::MethodTable& methodTable();

    eng::ObjectId screen; // a template with a Canvas on its root

    void Open();
};

} // namespace game
