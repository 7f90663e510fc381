// MainCanvas: the main menu. Play opens the store selection; rate and more open this game's
// page and the developer's page in the app store (the addresses are the AdsManager's, in
// scenes/boot.json). Each button calls onfuncbtn with what it is for: "play", "rate", "more" or
// "parents" (the small gear, which opens the parents' corner behind the parental gate); the
// links pass the gate in the link opener.
#pragma once

#include "engine/core/component.hpp"

#include <string_view>

namespace game {

class MainCanvas : public eng::ComponentOf<MainCanvas> {
  public:
    static constexpr const char* kTypeName = "MainCanvas";
    static void describe(eng::Fields<MainCanvas>& f);
    static const eng::MethodTable& methodTable();

    eng::ObjectId parentsCorner; // the parents' corner's template

    void start() override;
    void onfuncbtn(std::string_view button);
};

} // namespace game
