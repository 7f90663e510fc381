// MainCanvas: the main menu. Play opens the store selection; rate and more open this game's
// page and the developer's page in the app store. All three buttons call onfuncbtn, which tells
// them apart by the selected control name. The small gear button ("parentsButton") opens the
// parents' corner behind the parental gate; the links pass the gate in the link opener.
#pragma once

#include "engine/core/component.hpp"

#include <string>

namespace game {

class MainCanvas : public eng::ComponentOf<MainCanvas> {
  public:
    static constexpr const char* kTypeName = "MainCanvas";
    static void describe(eng::Fields<MainCanvas>& f);
    static const eng::MethodTable& methodTable();

    // Store links are content settings: the host of the app store, this game's application id
    // and the developer's name as the store knows it.
    std::string storeHost;
    std::string applicationId;
    std::string developerName;
    eng::ObjectId parentsCorner; // the parents' corner's template

    std::string storeListingLink() const;
    std::string developerPageLink() const;

    void start() override;
    void onfuncbtn();
};

} // namespace game
