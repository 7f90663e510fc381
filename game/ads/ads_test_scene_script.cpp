/*
 * Turns button presses on the test screen into ad manager calls. A table of rows pairs each
 * handler name with a member function, and the method table is built from it on first use and then
 * shared. The manager is looked up at press time in the world of the component that was called, so
 * no entry holds on to one.
 */
#include "game/ads/ads_test_scene_script.hpp"

#include "game/ads/ads_manager.hpp"
#include "game/shell/overlay_screen.hpp"

#include <exception>
#include <string>

namespace game {

namespace {

struct Route {
    const char* handler;
    void (AdsManager::*operation)();
};

const Route kRoutes[] = {
    {"OnAdmobInterstialButtonClick", &AdsManager::ShowAdmobInterstitial},
    {"OnAdmobRewardedButtonClick", &AdsManager::ShowAdmobRewardedVideo},
    {"OnShowCharboostClick", &AdsManager::showCharboostInterstitial},
    {"OnShowTovanaAdsClick", &AdsManager::ShowTovanaVideoAd},
    {"OnShowTovanaRewardedAdsClick", &AdsManager::ShowTovanaRewardedVideoAd},
    {"OnShowPiriotyAd1", &AdsManager::Show_Charboost_TovanaAd_Admob},
    {"OnShowPiriotyAd2", &AdsManager::Show_Admob_Charboost_Tovana},
    {"OnShowPiriotyAd3", &AdsManager::Show_Charboost_Admob_Tovana},
    {"OnShowPiriotyAd4", &AdsManager::Show_Admob_TovanaAd_Charboost},
};

} // namespace

const eng::MethodTable& AdsTestSceneScript::methodTable() {
    static const eng::MethodTable table = [] {
        eng::MethodTable t;
        // The lambda copies the member pointer out of the row, so it does not refer to the loop
        // variable.
        for (const Route& r : kRoutes)
            t.addFn(r.handler, [operation = r.operation](eng::Component& c) {
                (AdsManager::instance(c.world()).*operation)();
            });
        return t;
    }();
    return table;
}

void AdsTestSceneScript::open(eng::World& world) {
    try {
        openOverlayScreen(world, kTemplate);
    } catch (const std::exception& e) {
        world.log().error(std::string("the ad test screen cannot be shown: ") + e.what());
    }
}

} // namespace game
