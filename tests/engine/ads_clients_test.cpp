// The Chartboost-like and Tovana-like clients: sessions, caches at locations, the game's say
// over displaying, and video results.
#include "tests/engine/ads_test_world.hpp"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

using ads::ChartboostImpressionError;
using ads::ChartboostLocation;
using ads::ShowResult;

// Turns the client's four signals into strings in one list, so a test can compare which signals
// came, for which location and in what order with a single vector. Failures also carry the error's
// name.
struct ChartboostFixture : ::testing::Test {
    AdTestWorld w;
    // A reference into w, so w has to stay declared above it: members are built in declaration
    // order.
    ads::ChartboostClient& cb = w.ads().chartboost();
    std::vector<std::string> events;

    ChartboostFixture() {
        cb.didCacheInterstitial.attach(
            [this](const ChartboostLocation& l) { events.push_back("cached " + l.name); });
        cb.didFailToLoadInterstitial.attach(
            [this](const ChartboostLocation& l, ChartboostImpressionError e) {
                events.push_back("failed " + l.name + " " + ads::impressionErrorName(e));
            });
        cb.didCloseInterstitial.attach(
            [this](const ChartboostLocation& l) { events.push_back("closed " + l.name); });
        cb.didClickInterstitial.attach(
            [this](const ChartboostLocation& l) { events.push_back("clicked " + l.name); });
    }
};

TEST_F(ChartboostFixture, WithoutAppIdOrSignatureNoSessionStartsAndCachesFail) {
    struct Case {
        const char* appId;
        const char* signature;
    };
    // Each case gets a world of its own, so no session, cache or failure from one case can count
    // in the next.
    for (Case c : {Case{"", "sig"}, Case{"app", ""}, Case{"", ""}}) {
        AdTestWorld fresh;
        std::vector<std::string> failures;
        ads::ChartboostClient& client = fresh.ads().chartboost();
        client.didFailToLoadInterstitial.attach(
            [&](const ChartboostLocation&, ChartboostImpressionError e) {
                failures.push_back(ads::impressionErrorName(e));
            });
        client.start(c.appId, c.signature);
        client.cacheInterstitial(ChartboostLocation::Default());
        // Two seconds leave time for a late or repeated answer, so the one-element list below also
        // shows that the failure is reported just once.
        fresh.run(2);
        EXPECT_FALSE(client.started());
        EXPECT_FALSE(client.hasInterstitial(ChartboostLocation::Default()));
        EXPECT_EQ(failures, (std::vector<std::string>{"SessionNotStarted"}));
    }
}

TEST_F(ChartboostFixture, TheAppSignatureNeverReachesATraceLine) {
    cb.start("app-7", "s3cr3t-signature");
    cb.cacheInterstitial(ChartboostLocation::Default());
    // A cache request is answered only after simulated time, so frames must run before the show;
    // 1.1 s is 66 frames.
    w.run(1.1);
    cb.showInterstitial(ChartboostLocation::Default());
    w.tapAd("AdClose");
    EXPECT_EQ(w.trace.count("ad chartboost start app-7"), 1u);
    // count looks for a substring, so even a cut-off signature would be found. The line above
    // shows the trace does record the start, which gives this zero its meaning.
    EXPECT_EQ(w.trace.count("s3cr3t"), 0u);
    EXPECT_EQ(w.log.starting("").size(), 0u);
}

TEST_F(ChartboostFixture, ACachedInterstitialShowsOnceAtItsLocationWhenTheGameAgrees) {
    cb.start("app", "sig");
    ChartboostLocation other{"Level Complete"};
    cb.cacheInterstitial(ChartboostLocation::Default());
    cb.cacheInterstitial(other);
    w.run(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"cached Default", "cached Level Complete"}));
    // Cleared so that the last comparison holds only what the shows and taps caused.
    events.clear();

    bool agree = false;
    // agree is captured by reference, so changing it later changes the game's answer without
    // attaching a second handler.
    cb.shouldDisplayInterstitial.attach([&](const ChartboostLocation&) { return agree; });
    cb.showInterstitial(ChartboostLocation::Default());
    EXPECT_FALSE(w.overlay());
    EXPECT_TRUE(cb.hasInterstitial(ChartboostLocation::Default())); // still cached

    agree = true;
    cb.showInterstitial(ChartboostLocation::Default());
    EXPECT_EQ(w.shownLabel(), "chartboost interstitial");
    // The cache is used up by showing, not by closing: it is already empty while the ad is still
    // up, and the other location keeps its own.
    EXPECT_FALSE(cb.hasInterstitial(ChartboostLocation::Default()));
    EXPECT_TRUE(cb.hasInterstitial(other));
    w.tapAd("AdCard");
    w.tapAd("AdClose");
    cb.showInterstitial(ChartboostLocation::Default()); // nothing cached there any more
    // No frame runs after the last show, so NoAdFound has to be reported within that call.
    EXPECT_EQ(events, (std::vector<std::string>{"clicked Default", "closed Default",
                                                "failed Default NoAdFound"}));
}

TEST_F(ChartboostFixture, ANoFillFailsWithTheSimulatorsError) {
    // A fill of 0 means no load is ever filled, so the failure is certain; the error reported is
    // the one set on the simulator.
    w.simulator().chartboostFill = 0;
    w.simulator().chartboostError = ChartboostImpressionError::NetworkFailure;
    cb.start("app", "sig");
    cb.cacheInterstitial(ChartboostLocation::Default());
    w.run(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"failed Default NetworkFailure"}));
}

// Both shows in a test can pass the same options, so results lists their outcomes in the order
// they were reported.
struct TovanaFixture : ::testing::Test {
    AdTestWorld w;
    ads::TovanaClient& tovana = w.ads().tovana();
    std::vector<ShowResult> results;
    ads::ShowOptions options{[this](ShowResult r) { results.push_back(r); }};
};

TEST_F(TovanaFixture, ResultsFollowHowLongTheVideoWasUp) {
    struct Case {
        const char* label;
        bool initialize;
        double watch; // seconds before closing; < 0: nothing to close
        ShowResult result;
    };
    // The two watch times lie on either side of the video's length: 5.1 s passes it and 1.0 s does
    // not.
    const Case cases[] = {
        {"closed after its length", true, 5.1, ShowResult::Finished},
        {"closed early", true, 1.0, ShowResult::Skipped},
        {"never initialized", false, -1, ShowResult::Failed},
    };
    for (const Case& c : cases) {
        AdTestWorld fresh;
        std::vector<ShowResult> got;
        ads::TovanaClient& client = fresh.ads().tovana();
        if (c.initialize) client.initialize("game-1", false);
        fresh.run(1.1);
        // Without initialization no frame follows this call before got is checked, so Failed must
        // arrive during show itself.
        client.show({[&](ShowResult r) { got.push_back(r); }});
        if (c.watch >= 0) {
            // Stops the test here if no video is up, since the steps below need one to close.
            ASSERT_EQ(fresh.shownLabel(), "tovana video") << c.label;
            fresh.run(c.watch);
            fresh.tapAd("AdClose");
        } else {
            EXPECT_FALSE(fresh.overlay()) << c.label;
        }
        EXPECT_EQ(got, (std::vector<ShowResult>{c.result})) << c.label;
    }
}

TEST_F(TovanaFixture, PlacementsAreReadyAfterInitializingAndReloadAfterEachShowing) {
    EXPECT_FALSE(tovana.isReady());
    tovana.initialize("game-1", true);
    w.run(1.1);
    EXPECT_TRUE(tovana.isReady());
    EXPECT_TRUE(tovana.isReady("rewardedVideo"));
    EXPECT_FALSE(tovana.isReady("bonus"));
    EXPECT_EQ(w.trace.count("ad tovana initialize game-1 in test mode"), 1u);

    tovana.show("rewardedVideo", options);
    EXPECT_EQ(w.shownLabel(), "tovana rewardedVideo");
    ASSERT_TRUE(w.overlay()->object().find("AdCard/AdTestMark"));
    // Showing uses up only the placement shown, and it does so at once, while the ad is still up.
    EXPECT_FALSE(tovana.isReady("rewardedVideo"));
    EXPECT_TRUE(tovana.isReady()); // the default placement is another one
    w.tapAd("AdClose");
    // The used placement has to load again, which takes simulated time just as the first load did.
    w.run(1.1);
    EXPECT_TRUE(tovana.isReady("rewardedVideo"));
    // The ad was closed within a frame or so, hence Skipped; the placement reloads even though the
    // video was not watched to its end.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));
}

TEST_F(TovanaFixture, AShowWhileAnotherAdIsUpFails) {
    tovana.initialize("game-1", false);
    w.run(1.1);
    tovana.show(options);
    tovana.show("rewardedVideo", options);
    // The single result belongs to the second show. The first ad is still up and reports nothing
    // until it closes.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed}));
    // A refused show does not use up the placement it asked for.
    EXPECT_TRUE(tovana.isReady("rewardedVideo"));
}

} // namespace
} // namespace eng::test
