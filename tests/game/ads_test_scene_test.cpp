// The ad test screen: each of its nine button handlers reaches the manager's own operation.
#include "game/ads/ads_test_scene_script.hpp"
#include "tests/game/ads_test_game.hpp"

#include <gtest/gtest.h>

#include <cctype>

namespace game::test {
namespace {

// Which networks have an ad to give; shownBy turns each flag into a fill of 1 or 0.
struct Readiness {
    bool admob, chartboost, tovana;
};

// The label of the ad a handler shows on a game with these networks ready.
std::string shownBy(const std::string& handler, Readiness r) {
    // AdsGame calls this after its own set-up has switched every network on, so readiness differs
    // only by fill. Each call builds a new game, so no ad shown for one handler carries over to
    // the next.
    AdsGame g([r](AdsManager&, eng::ads::AdNetworkSimulator& s) {
        s.admobFill = r.admob ? 1 : 0;
        s.chartboostFill = r.chartboost ? 1 : 0;
        s.tovanaFill = r.tovana ? 1 : 0;
    });
    eng::Object& screen = g.world.create("AdsTestScreen");
    screen.add<AdsTestSceneScript>();
    // Runs past the one-second latencies, so the ads have loaded before the handler asks for one.
    g.run(1.2);
    g.world.call({screen.id(), "AdsTestSceneScript." + handler});
    EXPECT_TRUE(g.log.errors().empty()) << handler;
    return g.shownLabel();
}

TEST(AdsTestScreen, TheShowButtonsReachTheirOperation) {
    struct Case {
        const char* handler;
        const char* shown;
    };
    const Case cases[] = {
        {"OnAdmobInterstialButtonClick", "admob interstitial"},
        {"OnAdmobRewardedButtonClick", "admob rewarded video"},
        {"OnShowCharboostClick", "chartboost interstitial"},
        {"OnShowTovanaAdsClick", "tovana video"},
        {"OnShowTovanaRewardedAdsClick", "tovana rewardedVideo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownBy(c.handler, {true, true, true}), c.shown) << c.handler;
}

TEST(AdsTestScreen, EachPriorityButtonFollowsItsOwnOrder) {
    struct Case {
        const char* handler;
        const char* shown; // with AdMob + Chartboost, AdMob + Tovana, Chartboost + Tovana ready
    };
    // Each letter settles which of two networks comes first, so three letters fix the whole order.
    // "CTC" means Chartboost beats AdMob, Tovana beats AdMob and Chartboost beats Tovana:
    // Chartboost, Tovana, AdMob. "AAT" gives AdMob, Tovana, Chartboost.
    const Case cases[] = {
        {"OnShowPiriotyAd1", "CTC"},
        {"OnShowPiriotyAd2", "AAC"},
        {"OnShowPiriotyAd3", "CAC"},
        {"OnShowPiriotyAd4", "AAT"},
    };
    const Readiness pairs[] = {{true, true, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : cases) {
        std::string got;
        for (Readiness r : pairs) {
            std::string label = shownBy(c.handler, r); // "admob …", "chartboost …", "tovana …"
            // A dash marks a pair for which nothing was shown, which keeps the later letters in
            // their places.
            got += label.empty() ? '-' : static_cast<char>(std::toupper(label[0]));
        }
        EXPECT_EQ(got, c.shown) << c.handler;
    }
}

TEST(AdsTestScreen, WithoutAManagerAHandlerStopsWithAnErrorLine) {
    // The plain ad world, not AdsGame, because AdsGame would add a manager.
    eng::test::AdTestWorld w;
    eng::Object& screen = w.world.create("AdsTestScreen");
    screen.add<AdsTestSceneScript>();
    w.world.call({screen.id(), "AdsTestSceneScript.OnShowPiriotyAd2"});
    // Asserted, since the next line reads the first error and must not index an empty list.
    ASSERT_EQ(w.log.errors().size(), 1u);
    EXPECT_NE(w.log.errors()[0].find("no live AdsManager"), std::string::npos);
}

} // namespace
} // namespace game::test
