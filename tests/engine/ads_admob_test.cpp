// The AdMob-like client: its events come from its own thread, in a fixed order when the
// simulator waits for them, and without races when it does not.
#include "tests/engine/ads_test_world.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace eng::test {
namespace {

using ads::AdState;

// Event names as the callback thread saw them, and on which thread.
struct EventJournal {
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void note(std::string e) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        threads.clear();
        return std::exchange(events, {});
    }
};

void watch(ads::InterstitialAd& ad, EventJournal& j) {
    using Args = const ads::AdEventArgs&;
    using Ad = const ads::InterstitialAd&;
    ad.loaded.attach([&j](Ad, Args) { j.note("loaded"); });
    ad.failedToLoad.attach(
        [&j](Ad, const ads::AdFailedToLoadEventArgs& a) { j.note("failed: " + a.message); });
    ad.opening.attach([&j](Ad, Args) { j.note("opening"); });
    ad.closed.attach([&j](Ad, Args) { j.note("closed"); });
    ad.leavingApplication.attach([&j](Ad, Args) { j.note("leaving"); });
}

void watch(ads::RewardedVideoAd& ad, EventJournal& j) {
    using Args = const ads::AdEventArgs&;
    using Ad = const ads::RewardedVideoAd&;
    ad.loaded.attach([&j](Ad, Args) { j.note("loaded"); });
    ad.opening.attach([&j](Ad, Args) { j.note("opening"); });
    ad.started.attach([&j](Ad, Args) { j.note("started"); });
    ad.closed.attach([&j](Ad, Args) { j.note("closed"); });
    ad.rewarded.attach([&j](Ad, const ads::Reward& r) {
        j.note("rewarded " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    });
}

TEST(AdsAdmob, InterstitialEventsComeFromTheClientThreadInOrderAsTheFrameHandsThemOver) {
    AdTestWorld w;
    EventJournal journal;
    auto ad = w.ads().admob().createInterstitial("unit-1");
    watch(*ad, journal);
    // Until the client first calls back it holds no thread (a thread started while the desktop
    // loads its window module waits for the module).
    EXPECT_FALSE(w.ads().admob().callbacks().threaded());
    ad->loadAd(ads::AdRequest::Builder().build());
    EXPECT_EQ(ad->state(), AdState::Loading);
    w.run(0.9);
    EXPECT_TRUE(journal.take().empty());
    w.run(0.2);
    {
        std::lock_guard lock(journal.mutex);
        ASSERT_EQ(journal.events, (std::vector<std::string>{"loaded"}));
        EXPECT_NE(journal.threads[0], std::this_thread::get_id());
    }
    journal.take();
    EXPECT_TRUE(ad->isLoaded());
    ASSERT_TRUE(w.ads().admob().callbacks().threaded());

    ad->show();
    EXPECT_EQ(w.shownLabel(), "admob interstitial");
    EXPECT_FALSE(ad->isLoaded());
    w.tapAd("AdCard");
    w.tapAd("AdClose");
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"opening", "leaving", "closed"}));
    EXPECT_EQ(ad->state(), AdState::Shown);
    ad->show(); // an interstitial shows once
    EXPECT_FALSE(w.overlay());
    EXPECT_EQ(w.trace.count("ad admob interstitial load unit-1"), 1u);
    for (const char* line :
         {"ad admob interstitial loaded", "ad admob interstitial opening",
          "ad admob interstitial left application", "ad admob interstitial closed"})
        EXPECT_EQ(w.trace.count(line), 1u) << line;
}

TEST(AdsAdmob, ANoFillFailsWithTheSimulatorsMessageAndIsNeverShown) {
    AdTestWorld w;
    w.simulator().admobFill = 0;
    w.simulator().admobFailureMessage = "Request Error: No ad to show.";
    EventJournal journal;
    auto ad = w.ads().admob().createInterstitial("unit-1");
    watch(*ad, journal);
    ad->loadAd(ads::AdRequest::Builder().build());
    w.run(1.1);
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"failed: Request Error: No ad to show."}));
    ad->show();
    EXPECT_FALSE(w.overlay());
    EXPECT_EQ(w.trace.count("ad admob interstitial failed to load: Request Error"), 1u);
}

TEST(AdsAdmob, ARewardedVideoEarnsItsRewardOnlyWhenWatchedToTheEndAndMustLoadAgain) {
    struct Case {
        double watched; // seconds before the close
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {2.0, {"loaded", "opening", "started", "rewarded stars 3", "closed"}},
        {1.5, {"loaded", "opening", "started", "closed"}}, // closed early: no reward
        {0.0, {"loaded", "opening", "started", "closed"}},
    };
    for (const Case& c : cases) {
        AdTestWorld w;
        w.simulator().rewardType = "stars";
        w.simulator().rewardAmount = 3;
        w.simulator().videoSeconds = 2;
        EventJournal journal;
        ads::RewardedVideoAd& video = w.ads().admob().rewardedVideo();
        EXPECT_EQ(&video, &w.ads().admob().rewardedVideo()); // one shared object
        watch(video, journal);
        video.loadAd(ads::AdRequest::Builder().build(), "rewarded-1");
        w.run(1.1);
        ASSERT_TRUE(video.isLoaded());
        video.show();
        EXPECT_EQ(w.shownLabel(), "admob rewarded video");
        w.run(c.watched);
        w.tapAd("AdClose");
        EXPECT_EQ(journal.take(), c.events) << "closed after " << c.watched << " s";
        EXPECT_EQ(w.trace.count("not watched to its end: no reward"),
                  c.events.size() == 4 ? 1u : 0u);
        EXPECT_FALSE(video.isLoaded());
        video.loadAd(ads::AdRequest::Builder().build(), "rewarded-1");
        w.run(1.1);
        EXPECT_TRUE(video.isLoaded());
    }
}

TEST(AdsAdmob, AHandlerThatThrowsOnTheClientThreadIsReportedOnTheMainThreadAndOthersStillRun) {
    AdTestWorld w;
    EventJournal journal;
    auto ad = w.ads().admob().createInterstitial("unit-1");
    ad->loaded.attach([](const ads::InterstitialAd&, const ads::AdEventArgs&) {
        throw std::runtime_error("handler broke");
    });
    watch(*ad, journal);
    ad->loadAd(ads::AdRequest::Builder().build());
    w.run(1.1);
    EXPECT_EQ(w.log.errors(),
              (std::vector<std::string>{"error AdMob callback failed: handler broke"}));
    ad->show();
    w.tapAd("AdClose");
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"opening", "closed"}));
}

TEST(AdsAdmob, SmartBannerSpansTheWidthAtItsEdgeAndGoesWithItsBannerView) {
    struct Case {
        ads::AdPosition position;
        float edgeY; // content pixels: the strip's outer edge
        const char* trace;
    };
    const Case cases[] = {
        {ads::AdPosition::Top, 0, "ad admob banner loaded at the top"},
        {ads::AdPosition::Bottom, 720, "ad admob banner loaded at the bottom"},
    };
    for (const Case& c : cases) {
        AdTestWorld w;
        auto banner =
            w.ads().admob().createBanner("banner-1", ads::AdSize::smartBanner(), c.position);
        banner->loadAd(ads::AdRequest::Builder().build());
        w.run(1.1);
        EXPECT_EQ(w.trace.count(c.trace), 1u);
        Object* strip = nullptr;
        for (Object* root : w.world.roots())
            if (root->name == "AdBanner") strip = root->child("AdBannerStrip");
        ASSERT_TRUE(strip) << c.trace;
        Rect r = graphicRect(*strip);
        Affine2 m = localToScreen(*strip, canvasOf(*strip)->mapping());
        Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.w, r.y + r.h});
        EXPECT_NEAR(std::min(a.x, b.x), 0, 0.5);
        EXPECT_NEAR(std::max(a.x, b.x), 1280, 0.5);
        EXPECT_NEAR(std::abs(a.y - b.y), 50, 0.5);
        float outer = c.position == ads::AdPosition::Top ? std::min(a.y, b.y) : std::max(a.y, b.y);
        EXPECT_NEAR(outer, c.edgeY, 0.5);
        // The strip only shows: a tap on it goes to the game under it.
        EXPECT_EQ(w.world.input().hitTest(screenCentreOf(*strip)), nullptr);

        ObjectId drawn = strip->parent()->id();
        banner.reset();
        w.frame();
        w.frame();
        EXPECT_FALSE(w.world.alive(drawn)) << "a banner nobody holds is taken down";
    }
}

// Without waiting, the callbacks run alongside the frames: the game shows and reloads while
// the client thread raises events and its handlers load new ads. Run under the thread
// sanitizer, this finds any unguarded state they share.
TEST(AdsAdmob, CallbacksThatRunAlongsideTheFramesShareNothingUnguarded) {
    AdTestWorld w;
    w.simulator().waitForCallbacks = false;
    w.simulator().admobLatency = 0;
    w.frame();
    ads::AdmobClient& admob = w.ads().admob();
    std::mutex mutex;
    std::shared_ptr<ads::InterstitialAd> current; // replaced by the client thread on each close
    std::atomic<int> loads{0}, closes{0};
    std::function<void()> request = [&] {
        auto ad = admob.createInterstitial("unit-1");
        ad->loaded.attach([&](const ads::InterstitialAd&, const ads::AdEventArgs&) { ++loads; });
        ad->closed.attach([&](const ads::InterstitialAd&, const ads::AdEventArgs&) {
            ++closes;
            request(); // on the client thread, as the game's handler does
        });
        {
            std::lock_guard lock(mutex);
            current = ad;
        }
        ad->loadAd(ads::AdRequest::Builder().build());
    };
    request();
    const int cycles = 25;
    // A time budget rather than a frame count: frames are far quicker than the client thread
    // is scheduled on a busy machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (closes < cycles && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        std::shared_ptr<ads::InterstitialAd> ad;
        {
            std::lock_guard lock(mutex);
            ad = current;
        }
        if (ad->isLoaded()) ad->show();
        if (w.overlay()) {
            w.run(InputSystem::kDoubleTapSeconds); // taps as far apart as a child's
            w.tapAd("AdClose");
        }
        w.frame();
    }
    admob.callbacks().waitIdle();
    EXPECT_EQ(closes.load(), cycles);
    EXPECT_GE(loads.load(), cycles);
    EXPECT_TRUE(w.log.errors().empty());
}

} // namespace
} // namespace eng::test
