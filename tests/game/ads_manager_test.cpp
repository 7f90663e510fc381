// The ad manager: one per game, what it starts, the AdMob interstitial's cycle on the home
// button's path, the banner, its log lines to the letter, the links and the secret signature.
#include "tests/game/ads_test_game.hpp"

#include "game/ads/number_text.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace game::test {
namespace {

using eng::ads::AdState;

// Runs of this length let a load asked for in the first frame finish. Tests that need an ad still
// loading raise the simulated latency instead of shortening the run.
constexpr double kLoaded = 1.2; // past the one-second latency

// A duplicate manager must go away without touching what the first one set up. The handler counts
// are read before any frame is asked for here, so the first manager subscribes before its start
// work.
TEST(AdsManagerLife, ASecondManagerRemovesItselfAndTheFirstKeepsItsChartboostHandlers) {
    AdsGame g;
    AdsManager& first = g.manager();
    auto& cb = g.ads().chartboost();
    EXPECT_EQ(cb.didFailToLoadInterstitial.handlerCount(), 1u);
    EXPECT_EQ(cb.shouldDisplayInterstitial.handlerCount(), 1u);

    eng::Object& extra = g.world.create("AdsManager2");
    // Tovana is switched on for the duplicate so that, if it did start, a second initialize line
    // would show up in the trace count below.
    extra.add<AdsManager>().enableTovanaAds = true;
    // The id is taken before the frame because the object does not survive it; afterwards only the
    // id can be asked about.
    eng::ObjectId extraId = extra.id();
    g.frame();
    EXPECT_FALSE(g.world.alive(extraId));
    EXPECT_EQ(&g.manager(), &first);
    // One handler on each event rules out both mistakes: two would mean the duplicate stayed
    // subscribed, zero would mean its removal took the first manager's handlers along.
    for (std::size_t n :
         {cb.didFailToLoadInterstitial.handlerCount(), cb.didCloseInterstitial.handlerCount(),
          cb.didClickInterstitial.handlerCount(), cb.didCacheInterstitial.handlerCount(),
          cb.shouldDisplayInterstitial.handlerCount()})
        EXPECT_EQ(n, 1u);
    EXPECT_EQ(g.trace.count("ad tovana initialize"), 1u); // the second one started nothing
}

// Subscribing follows the manager object being active, not enableCharboost: the switch is off
// throughout, yet the handlers are there, go and return.
TEST(AdsManagerLife, ChartboostHandlersComeOffWhenDisabledAndBackWhenEnabledWhateverTheSwitch) {
    AdsGame g([](AdsManager& m, auto&) { m.enableCharboost = false; });
    auto& cb = g.ads().chartboost();
    EXPECT_EQ(cb.didCloseInterstitial.handlerCount(), 1u);
    eng::Object& managerObject = g.manager().object();
    managerObject.setActive(false);
    // The counts are unsigned, so a sum of zero means that none of the five events has a handler
    // left.
    EXPECT_EQ(cb.didFailToLoadInterstitial.handlerCount() + cb.didCloseInterstitial.handlerCount() +
                  cb.didClickInterstitial.handlerCount() + cb.didCacheInterstitial.handlerCount() +
                  cb.shouldDisplayInterstitial.handlerCount(),
              0u);
    managerObject.setActive(true);
    EXPECT_EQ(cb.didCacheInterstitial.handlerCount(), 1u);
}

// The world is built without the game fixture, so it holds no manager. The accessor has to throw
// rather than return a reference to nothing.
TEST(AdsManagerLife, WithNoManagerAtAllTheAccessorStopsWithAnError) {
    eng::test::AdTestWorld w;
    EXPECT_THROW(AdsManager::instance(w.world), eng::CallbackError);
}

// Each switch is tried alone, and once with all three off, so a request made by a network that is
// off appears as an extra line and fails the comparison. The order of the lines counts too.
TEST(AdsManagerStart, TheFirstFrameStartsOnlyTheNetworksSwitchedOn) {
    struct Case {
        bool charboost, admob, tovana;
        std::vector<const char*> started; // trace lines
    };
    const Case cases[] = {
        {false, false, false, {}},
        {true, false, false, {"ad chartboost start cb-app", "ad chartboost cache Default"}},
        {false,
         true,
         false,
         {"ad admob banner load banner-unit", "ad admob interstitial load interstitial-unit",
          "ad admob rewarded video load rewarded-unit"}},
        {false,
         false,
         true,
         {"ad tovana initialize tovana-game", "ad tovana load video",
          "ad tovana load rewardedVideo"}},
    };
    for (const Case& c : cases) {
        // The callback sets the switches while the game is being put together, ahead of the first
        // frame, which is when the manager reads them to start its networks.
        AdsGame g([&c](AdsManager& m, auto&) {
            m.enableCharboost = c.charboost;
            m.enableAdmob = c.admob;
            m.enableTovanaAds = c.tovana;
        });
        g.frame();
        // Copied into strings so that the vectors compare by text; comparing the literals directly
        // would compare pointers.
        std::vector<std::string> expected(c.started.begin(), c.started.end());
        std::vector<std::string> got;
        // Only lines that start or request something are kept. The spaces around load matter: they
        // keep out lines such as "ad admob banner loaded at the top", which report a result.
        for (const std::string& l : g.trace.lines)
            if (l.find(" load ") != std::string::npos || l.find("start") != std::string::npos ||
                l.find("cache ") != std::string::npos || l.find("initialize") != std::string::npos)
                got.push_back(l);
        EXPECT_EQ(got, expected);
    }
}

// The main switch and the interstitial's own switch both leave the manager without an interstitial
// object, so the show call has to cope with a null one and must not log an error.
TEST(AdsManagerHomeButton, WithAdmobOrItsInterstitialOffNothingIsShownAndNothingFails) {
    const AdsGame::Author cases[] = {
        [](AdsManager& m, auto&) { m.enableAdmob = false; },
        [](AdsManager& m, auto&) { m.setupAdmobInterstitial = false; },
    };
    for (const auto& author : cases) {
        AdsGame g(author);
        g.run(kLoaded);
        g.manager().ShowAdmobInterstitial();
        g.frame();
        EXPECT_FALSE(g.overlay());
        EXPECT_TRUE(g.log.errors().empty());
        EXPECT_FALSE(g.interstitial());
    }
}

// With a latency of 3 seconds, the press after 1 second comes too early. The further 2.5 seconds
// bring the total to 3.5, so the second press finds the first request loaded.
TEST(AdsManagerHomeButton, WhileStillLoadingNothingIsShownAndTheNextPressShowsItOnceLoaded) {
    AdsGame g([](AdsManager&, eng::ads::AdNetworkSimulator& s) { s.admobLatency = 3; });
    g.run(1);
    g.manager().ShowAdmobInterstitial();
    EXPECT_FALSE(g.overlay());
    EXPECT_EQ(g.interstitial()->state(), AdState::Loading); // no new request either
    EXPECT_EQ(g.trace.count("ad admob interstitial load"), 1u);
    g.run(2.5);
    g.manager().ShowAdmobInterstitial();
    EXPECT_EQ(g.shownLabel(), "admob interstitial");
}

// An interstitial is used once: closing it makes the manager replace the object with a new one for
// the same unit, which must load before a press can show anything again.
TEST(AdsManagerHomeButton, AClosedInterstitialIsFollowedAtOnceByANewRequestForTheSameUnit) {
    AdsGame g;
    g.run(kLoaded);
    auto first = g.interstitial();
    g.manager().ShowAdmobInterstitial();
    // Asserted rather than expected, since without a real close there is no replacement and the
    // checks below would say nothing.
    ASSERT_TRUE(g.tapAd("AdClose"));
    auto second = g.interstitial();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->adUnitId(), "interstitial-unit");
    EXPECT_EQ(second->state(), AdState::Loading); // asked for in the frame of the close
    g.frame();
    // One request from the start and one from the close; a third would mean the close was handled
    // twice.
    EXPECT_EQ(g.trace.count("ad admob interstitial load interstitial-unit"), 2u);
    g.run(kLoaded);
    g.manager().ShowAdmobInterstitial();
    EXPECT_EQ(g.shownLabel(), "admob interstitial");
}

// Only a close leads to a new request, and an interstitial that failed to load is never shown and
// so never closed. The failed object therefore stays in place and later presses do nothing.
TEST(AdsManagerHomeButton, AfterAFailedLoadNoInterstitialIsShownForTheRestOfTheRun) {
    AdsGame g([](AdsManager&, eng::ads::AdNetworkSimulator& s) { s.admobFill = 0; });
    g.run(kLoaded);
    g.simulator().admobFill = 1; // the network fills again: nothing asks it
    // Each wait of 3 seconds is longer than the load latency. Had one press asked for a new ad,
    // the next press would find it loaded and the overlay check would fail.
    for (int press = 0; press < 5; ++press) {
        g.run(3);
        g.manager().ShowAdmobInterstitial();
        EXPECT_FALSE(g.overlay());
    }
    EXPECT_EQ(g.interstitial()->state(), AdState::Failed);
    EXPECT_EQ(g.trace.count("ad admob interstitial load"), 1u);
}

// The value 7 names no position, which stands for a setting outside the enum; it has to fall back
// to the top instead of failing. The result is checked in the stored position, the view and the
// trace.
TEST(AdsManagerBanner, ThePositionSettingPicksTheEdgeAndAnyOtherValueGivesTheTop) {
    struct Case {
        AdmobBannerPostion setting;
        eng::ads::AdPosition expected;
        const char* trace;
    };
    const Case cases[] = {
        {AdmobBannerPostion::Top, eng::ads::AdPosition::Top, "ad admob banner loaded at the top"},
        {AdmobBannerPostion::Bottom, eng::ads::AdPosition::Bottom,
         "ad admob banner loaded at the bottom"},
        {static_cast<AdmobBannerPostion>(7), eng::ads::AdPosition::Top,
         "ad admob banner loaded at the top"},
    };
    for (const Case& c : cases) {
        AdsGame g([&c](AdsManager& m, auto&) { m.bannerPosition = c.setting; });
        g.run(kLoaded);
        auto s = g.shared();
        // This state is shared with the AdMob callbacks, so it is read under its mutex. The guard
        // lives to the end of the loop body and covers all the checks below.
        std::lock_guard lock(s->mutex);
        EXPECT_EQ(s->bannerAdPosition, c.expected);
        ASSERT_TRUE(s->bannerView);
        EXPECT_EQ(s->bannerView->position(), c.expected);
        EXPECT_TRUE(s->bannerView->size().isSmart());
        EXPECT_EQ(s->bannerView->adUnitId(), "banner-unit");
        EXPECT_EQ(g.trace.count(c.trace), 1u);
    }
}

// The static request can be called from anywhere with just the world, so it has to respect the
// setup switch itself. Time is run before and after it to catch a banner from the start as well as
// from the call.
TEST(AdsManagerBanner, RequestBannerWithTheBannerNotSetUpCreatesNothing) {
    AdsGame g([](AdsManager& m, auto&) { m.setupAdmobBanner = false; });
    g.run(kLoaded);
    AdsManager::RequestBanner(g.world);
    g.run(kLoaded);
    EXPECT_FALSE(g.shared()->bannerView);
    // The text leaves out the verb and the unit, so it would match both a request and a finished
    // load.
    EXPECT_EQ(g.trace.count("admob banner"), 0u);
    for (eng::Object* root : g.world.roots())
        EXPECT_NE(root->name, "AdBanner");
}

// One interstitial and one rewarded video are each shown and closed, and both reload. The log must
// match in wording, level and order.
TEST(AdsManagerLog, AdmobLinesForAWholeCycleOfBothKinds) {
    AdsGame g([](AdsManager& m, eng::ads::AdNetworkSimulator& s) {
        // The other two networks are off so that their lines do not mix with AdMob's.
        m.enableCharboost = m.enableTovanaAds = false;
        // As a double, 0.1f is about 0.100000001490116, yet the reward line below must read 0.1.
        // The amount therefore has to be printed at float precision.
        s.rewardAmount = 0.1f;
        s.videoSeconds = 0.5f;
    });
    g.run(kLoaded);
    AdsManager& m = g.manager();
    m.ShowAdmobInterstitial();
    // Tapping the card is what gives the LeftApplication line; the close that follows starts the
    // interstitial's reload while the rewarded video is being shown.
    g.tapAd("AdCard");
    g.tapAd("AdClose");
    m.ShowAdmobRewardedVideo();
    g.run(0.5); // watched to its end (and well past a double tap on close)
    g.tapAd("AdClose");
    g.run(kLoaded);
    // The first two lines come from the loads at the start and the last two from the reloads after
    // the closes. The banner is on as well but adds no line to this list.
    EXPECT_EQ(g.adLines(),
              (std::vector<std::string>{
                  "info Admob >> InterstitialLoaded event received.",
                  "info Admob >> RewardedVideoAdLoaded event received.",
                  "info Admob >> InterstitialOpened event received",
                  "info Admob >> InterstitialLeftApplication event received",
                  "info Admob >> InterstitialClosed event received",
                  "info Admob >> RewardedVideoAdOpening event received.",
                  "info Admob >> RewardedVideoAdStarted event received.",
                  "info Admob >> RewardedVideoAdStarted event received with reward : 0.1",
                  "info Admob >> RewardedVideoAdClosed event received.",
                  "info Admob >> InterstitialLoaded event received.",
                  "info Admob >> RewardedVideoAdLoaded event received.",
              }));
    // The close reloaded the same shared video for the same unit.
    EXPECT_EQ(g.trace.count("ad admob rewarded video load rewarded-unit"), 2u);
}

TEST(AdsManagerLog, AdmobLoadFailuresCarryTheNetworksMessage) {
    AdsGame g([](AdsManager& m, eng::ads::AdNetworkSimulator& s) {
        // With a fill of 0 the banner would fail too, so it is not set up; that leaves exactly the
        // interstitial and the rewarded video to report.
        m.enableCharboost = m.enableTovanaAds = m.setupAdmobBanner = false;
        s.admobFill = 0;
        s.admobFailureMessage = "Request Error: No ad to show.";
    });
    g.run(kLoaded);
    // The same network message is wrapped in different words for the two kinds, so each wording is
    // pinned separately.
    EXPECT_EQ(g.adLines(),
              (std::vector<std::string>{
                  "info Admob >> InterstitialFailedToLoad event received with message: Request "
                  "Error: No ad to show.",
                  "info Admob >> Rewarded Video Failed to load: Request Error: No ad to show."}));
}

// The handler for a close looks at the location: Default is cached again, any other is only
// logged. Both paths are run here, the second by raising the event directly.
TEST(AdsManagerLog, ChartboostLinesAndTheRecacheOnlyAfterACloseAtDefault) {
    AdsGame g([](AdsManager& m, auto&) { m.enableAdmob = m.enableTovanaAds = false; });
    g.run(kLoaded);
    g.manager().showCharboostInterstitial();
    g.tapAd("AdCard");
    g.tapAd("AdClose");
    EXPECT_EQ(g.trace.count("ad chartboost cache Default"), 2u); // once at start, once now
    g.run(kLoaded);
    // A close reported at another location is logged and caches nothing.
    g.ads().chartboost().didCloseInterstitial.raise(eng::ads::ChartboostLocation{"Level Complete"});
    g.run(kLoaded);
    // No location is given in the text, so a cache request for Level Complete would be counted as
    // well and make this 3.
    EXPECT_EQ(g.trace.count("ad chartboost cache "), 2u);
    // The location is joined to the word Cached with no space between. The last line belongs to
    // the raised close, and no cached line follows it.
    EXPECT_EQ(g.adLines(), (std::vector<std::string>{
                               "info Chartboost >> Charboost Interstail CachedDefault",
                               "info Chartboost >> Charboost Interstail should display",
                               "info Chartboost >> Charboost Interstail Clicked",
                               "info Chartboost >> in didCloseInterstitial",
                               "info Chartboost >> Charboost Interstail CachedDefault",
                               "info Chartboost >> in didCloseInterstitial",
                           }));
}

// The first case fails through the simulator's fill and chosen error, the second through the
// manager's own signature setting, where the session does not start. The error's name ends the
// line in both.
TEST(AdsManagerLog, ChartboostFailuresNameTheImpressionError) {
    struct Case {
        AdsGame::Author author;
        const char* line;
    };
    const Case cases[] = {
        {[](AdsManager&, eng::ads::AdNetworkSimulator& s) {
             s.chartboostFill = 0;
             s.chartboostError = eng::ads::ChartboostImpressionError::InternetUnavailable;
         },
         "info Chartboost >> Failed To Load to Charboost Interstail InternetUnavailable"},
        {[](AdsManager& m, auto&) { m.chartboostAppSignature = ""; },
         "info Chartboost >> Failed To Load to Charboost Interstail SessionNotStarted"},
    };
    for (const Case& c : cases) {
        // The shared switches are set first and the case's own changes after them, so a case could
        // override them.
        AdsGame g([&c](AdsManager& m, eng::ads::AdNetworkSimulator& s) {
            m.enableAdmob = m.enableTovanaAds = false;
            c.author(m, s);
        });
        g.run(kLoaded);
        // A single line also shows that a failed cache is not tried again during the run.
        EXPECT_EQ(g.adLines(), (std::vector<std::string>{c.line}));
        g.manager().showCharboostInterstitial();
        EXPECT_FALSE(g.overlay());
    }
}

TEST(AdsManagerLog, RewardAmountsReadAsTheRuntimePrintsThem) {
    struct Case {
        double value;
        const char* text;
    };
    // The pairs mark where the notation changes: 123456789012345 has fifteen digits and stays
    // plain while 1e15 turns to 1E+15, and 0.0001 stays plain while 0.00001 turns to 1E-05. The
    // exponent has a sign and at least two digits.
    const Case cases[] = {{10, "10"},
                          {2.5, "2.5"},
                          {0.1, "0.1"},
                          {-3.75, "-3.75"},
                          {0, "0"},
                          {1e15, "1E+15"},
                          {123456789012345.0, "123456789012345"},
                          {0.0001, "0.0001"},
                          {0.00001, "1E-05"},
                          {1.0 / 3, "0.3333333333333333"}};
    for (const Case& c : cases)
        EXPECT_EQ(defaultNumberText(c.value), c.text) << c.value;
}

// The methods are called by name through the world, as an authored button does it, so renaming one
// breaks this test as it would break the buttons.
TEST(AdsManagerLinks, EachLinkOpensItsFieldUnchangedAndAuthoredButtonsReachThem) {
    struct Case {
        const char* method;
        std::string AdsManager::*field;
    };
    const Case cases[] = {{"RateUs", &AdsManager::rateUsUrl},
                          {"MoreApps", &AdsManager::moreAppsUrl},
                          {"PrivacyPolicy", &AdsManager::privacyPolicyUrl}};
    for (const Case& c : cases) {
        AdsGame g;
        AdsManager& m = g.manager();
        // A copy, because the field itself is overwritten before the comparison.
        const std::string authored = m.*c.field;
        g.world.call({m.object().id(), std::string("AdsManager.") + c.method});
        // The field is changed between the calls to show that the link is read when the method
        // runs, not kept from the start.
        m.*c.field = "";
        g.world.call({m.object().id(), std::string("AdsManager.") + c.method});
        EXPECT_EQ(g.urls.opened, (std::vector<std::string>{authored, ""})) << c.method;
        EXPECT_TRUE(g.log.errors().empty());
    }
}

// A whole cycle is run first, from start and cache through show and close to the second cache, so
// that the lines of each step are there to be searched.
TEST(AdsManagerSecret, TheChartboostSignatureIsInNoLogOrTraceLine) {
    AdsGame g;
    g.run(kLoaded);
    g.manager().showCharboostInterstitial();
    g.tapAd("AdClose");
    g.run(kLoaded);
    // Proves that Chartboost was really started; otherwise the searches below could pass simply
    // because nothing was written.
    ASSERT_EQ(g.trace.count("ad chartboost start cb-app"), 1u);
    for (const std::string& l : g.trace.lines)
        EXPECT_EQ(l.find(kSignature), std::string::npos) << l;
    for (const std::string& l : g.log.lines)
        EXPECT_EQ(l.find(kSignature), std::string::npos) << l;
}

// The AdMob handlers run on the client's thread while the frames go on: many show-and-close
// cycles, each reloading from that thread. Under the thread sanitizer this finds any state the
// handlers and the main thread share without a guard.
TEST(AdsManagerThreads, CyclesWithCallbacksRunningAlongsideTheFrames) {
    AdsGame g([](AdsManager& m, eng::ads::AdNetworkSimulator& s) {
        m.enableCharboost = m.enableTovanaAds = false;
        // Frames no longer wait for the client's callbacks, which is what lets the two threads
        // overlap; zero latency keeps the cycles short.
        s.waitForCallbacks = false;
        s.admobLatency = 0;
    });
    const int cycles = 20;
    int shown = 0;
    // A time budget rather than a frame count: frames are far quicker than the client thread
    // is scheduled on a busy machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // If the ads stop coming, the deadline ends the loop and the count of shown ads fails below,
    // instead of the test hanging.
    while (shown < cycles && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        // Many of these presses may come before the new interstitial has loaded and do nothing.
        // Only an overlay on screen counts as a cycle.
        g.manager().ShowAdmobInterstitial();
        if (g.overlay()) {
            ++shown;
            g.run(eng::InputSystem::kDoubleTapSeconds); // taps as far apart as a child's
            g.tapAd("AdClose");
            // Pressed again at once: the client thread is replacing the interstitial now.
            for (int i = 0; i < 50; ++i)
                g.manager().ShowAdmobInterstitial();
        }
        g.frame();
    }
    // The last close still has callbacks under way. They have to finish before the log is read,
    // and the frame after them lets the main thread catch up.
    g.shared()->admob.callbacks().waitIdle();
    g.frame();
    EXPECT_EQ(shown, cycles);
    std::size_t closedLines = 0;
    for (const std::string& l : g.log.lines)
        if (l == "info Admob >> InterstitialClosed event received") ++closedLines;
    // One closed line for each ad shown: fewer would mean a lost callback, more a handler attached
    // twice.
    EXPECT_EQ(closedLines, static_cast<std::size_t>(cycles));
    EXPECT_TRUE(g.log.errors().empty());
}

} // namespace
} // namespace game::test
