// Which ad the manager shows: the four priority orders over every readiness of the three
// networks, the rewarded fallbacks between AdMob and Tovana, and the Tovana result lines.
#include "tests/game/ads_test_game.hpp"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using Operation = void (AdsManager::*)();

// A game whose networks are ready or not by their fill, loaded and waiting.
struct Readiness {
    // Filled by position further down, so the order of the fields is part of their meaning.
    bool admob, chartboost, tovana;
};

// A fill of 1 or 0 makes the outcome of the load certain, and the 1.2 seconds outlast the latency.
// The game comes back with its ready ads loaded and the others already failed.
std::unique_ptr<AdsGame> gameWith(Readiness r) {
    auto g = std::make_unique<AdsGame>([r](AdsManager&, eng::ads::AdNetworkSimulator& s) {
        s.admobFill = r.admob ? 1 : 0;
        s.chartboostFill = r.chartboost ? 1 : 0;
        s.tovanaFill = r.tovana ? 1 : 0;
    });
    g->run(1.2);
    return g;
}

// The network whose ad is up: A, C, T, or - for none.
char shownNetwork(AdsGame& g) {
    std::string label = g.shownLabel();
    if (label == "admob interstitial") return 'A';
    if (label == "chartboost interstitial") return 'C';
    if (label == "tovana video") return 'T';
    return label.empty() ? '-' : '?';
}

TEST(AdsMediation, EachOrderShowsTheFirstReadyNetworkAndNothingWhenNoneIs) {
    struct Case {
        const char* name;
        Operation operation;
        // Shown for the readiness (AdMob, Chartboost, Tovana) = 000, 001, 010, … 111.
        const char* shown;
    };
    // Each string is indexed by the readiness bits. In the first order, index 5 is binary 101:
    // Chartboost is not ready, so Tovana, next in line, is shown before AdMob, giving T. Index 4
    // leaves only AdMob and gives A.
    const Case cases[] = {
        {"Show_Charboost_TovanaAd_Admob", &AdsManager::Show_Charboost_TovanaAd_Admob, "-TCCATCC"},
        {"Show_Admob_Charboost_Tovana", &AdsManager::Show_Admob_Charboost_Tovana, "-TCCAAAA"},
        {"Show_Charboost_Admob_Tovana", &AdsManager::Show_Charboost_Admob_Tovana, "-TCCAACC"},
        {"Show_Admob_TovanaAd_Charboost", &AdsManager::Show_Admob_TovanaAd_Charboost, "-TCTAAAA"},
    };
    for (const Case& c : cases) {
        std::string got;
        for (int bits = 0; bits < 8; ++bits) {
            // A new game for each of the eight combinations, because showing an ad changes what is
            // ready. Bit 4 is AdMob, bit 2 Chartboost and bit 1 Tovana.
            auto g = gameWith({(bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0});
            (g->manager().*c.operation)();
            got += shownNetwork(*g);
            EXPECT_TRUE(g->log.errors().empty()) << c.name << " " << bits;
        }
        EXPECT_EQ(got, c.shown) << c.name;
    }
}

TEST(AdsMediation, RewardedVideosFallBackBetweenAdmobAndTovana) {
    struct Case {
        const char* name;
        Operation operation;
        Readiness ready;
        const char* shown; // overlay label, "" for none
    };
    // Where both networks are ready, the row shows which one is preferred. In the two rows with
    // neither, Chartboost is ready on purpose: its interstitial must not stand in for a rewarded
    // video.
    const Case cases[] = {
        {"AdMob first",
         &AdsManager::ShowAdmobRewardedVideo,
         {true, false, true},
         "admob rewarded video"},
        {"AdMob not loaded: Tovana's rewarded placement",
         &AdsManager::ShowAdmobRewardedVideo,
         {false, false, true},
         "tovana rewardedVideo"},
        {"neither", &AdsManager::ShowAdmobRewardedVideo, {false, true, false}, ""},
        {"Tovana first",
         &AdsManager::ShowTovanaRewardedVideoAd,
         {true, false, true},
         "tovana rewardedVideo"},
        {"Tovana not ready: AdMob's",
         &AdsManager::ShowTovanaRewardedVideoAd,
         {true, false, false},
         "admob rewarded video"},
        {"neither", &AdsManager::ShowTovanaRewardedVideoAd, {false, true, false}, ""},
    };
    for (const Case& c : cases) {
        auto g = gameWith(c.ready);
        (g->manager().*c.operation)();
        EXPECT_EQ(g->shownLabel(), c.shown) << c.name;
    }
}

// The outcome decides both the level and the text: finished is info, closed early is a warning,
// failed is an error. Watching 5.1 seconds reaches the end of the video and 1 second does not.
TEST(AdsMediation, TovanaResultsAreLoggedAtTheirLevel) {
    struct Case {
        const char* name;
        Operation operation;
        bool ready;
        double watch; // seconds before closing
        const char* line;
    };
    const Case cases[] = {
        {"video watched", &AdsManager::ShowTovanaVideoAd, true, 5.1,
         "info TovanaAds >> Video completed!"},
        {"video closed early", &AdsManager::ShowTovanaVideoAd, true, 1,
         "warning TovanaAds >> Video was skipped"},
        // The plain video does not ask whether it is ready: the client fails it.
        {"video not ready", &AdsManager::ShowTovanaVideoAd, false, 0,
         "error TovanaAds >> Video failed to show"},
        {"rewarded watched", &AdsManager::ShowTovanaRewardedVideoAd, true, 5.1,
         "info TovanaAds >> Rewarded Video completed - Offer a reward to the player"},
        {"rewarded closed early", &AdsManager::ShowTovanaRewardedVideoAd, true, 1,
         "warning TovanaAds >> Rewarded Video was skipped - Do NOT reward the player"},
    };
    for (const Case& c : cases) {
        // With AdMob off, the rewarded call cannot fall back to it, so the result comes from
        // Tovana.
        auto g = std::make_unique<AdsGame>([&c](AdsManager& m, eng::ads::AdNetworkSimulator& s) {
            m.enableAdmob = m.enableCharboost = false;
            s.tovanaFill = c.ready ? 1 : 0;
        });
        g->run(1.2);
        (g->manager().*c.operation)();
        g->run(c.watch);
        // The result of the tap is not checked, because the row that is not ready has no video to
        // close.
        g->tapAd("AdClose");
        std::vector<std::string> tovana;
        for (const std::string& l : g->adLines())
            if (l.find("TovanaAds >> ") != std::string::npos) tovana.push_back(l);
        // Exactly one line is expected, so a result reported twice fails as well.
        EXPECT_EQ(tovana, (std::vector<std::string>{c.line})) << c.name;
    }
}

// The video outlives the manager that showed it, so its result arrives with nobody left to take
// it. It must neither be logged nor cause an error.
TEST(AdsMediation, AVideoResultAfterTheManagerWentIsDropped) {
    AdsGame g([](AdsManager& m, auto&) { m.enableAdmob = m.enableCharboost = false; });
    g.run(1.2);
    g.manager().ShowTovanaVideoAd();
    // Removed while the video is still up; the frame lets the removal take effect before the close
    // delivers the result.
    g.world.remove(g.manager().object());
    g.frame();
    g.tapAd("AdClose");
    EXPECT_TRUE(g.adLines().empty());
    EXPECT_TRUE(g.log.errors().empty());
    // Shows that the client did produce a skipped result, so the empty log above means it was
    // dropped and not that it never came.
    EXPECT_EQ(g.trace.count("ad tovana video skipped"), 1u);
}

} // namespace
} // namespace game::test
