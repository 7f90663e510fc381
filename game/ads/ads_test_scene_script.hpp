// AdsTestSceneScript: the handlers of the ad test screen's buttons. Each one reaches the ad
// manager through its accessor and calls one show or mediation operation. It has no settings
// and nothing to do on its first frame.
#pragma once

#include "engine/core/component.hpp"

namespace game {

class AdsTestSceneScript : public eng::ComponentOf<AdsTestSceneScript> {
  public:
    static constexpr const char* kTypeName = "AdsTestSceneScript";
    // OnAdmobInterstialButtonClick, OnAdmobRewardedButtonClick, OnShowCharboostClick,
    // OnShowTovanaAdsClick, OnShowTovanaRewardedAdsClick, OnShowPiriotyAd1 … OnShowPiriotyAd4.
    static const eng::MethodTable& methodTable();

    // The test screen is the template "AdsTest", shown over the game (not one of the
    // navigator's screens).
    static constexpr const char* kTemplate = "AdsTest";
    // Shows it; a missing template is an error line, and the game goes on without it.
    static void open(eng::World& world);
};

} // namespace game
