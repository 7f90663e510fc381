// A shown ad covers the whole screen above every canvas, takes every tap, and its close control
// closes it.
#include "tests/engine/ads_test_world.hpp"
#include "tests/engine/ui_test_scene.hpp"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

struct OverlayFixture : ::testing::Test {
    AdTestWorld w;
    ClickCounter* counter = nullptr;
    int closes = 0;
    int clicks = 0;

    OverlayFixture() {
        Object& counterObject = w.world.create("Counter");
        counter = &counterObject.add<ClickCounter>();
        // A screen with a high sorting order of its own, and a button on it.
        Object& screen = w.world.create("Screen");
        screen.add<Canvas>().sortingOrder = 1000;
        Object& button = w.world.create("Play", &screen);
        RectLayout r;
        r.sizeDelta = {300, 200};
        button.setRect(r);
        button.add<Image>();
        button.add<Button>().onClick.push_back({counterObject.id(), "ClickCounter.hit"});
        w.frame();
    }
    ads::AdOverlay* open(double videoSeconds = 0) {
        return w.ads().stage().present(
            {"test ad", "Test", videoSeconds, false}, [this] { ++clicks; },
            [this](const ads::AdOverlay&) { ++closes; });
    }
    void tapPlay() { w.tapAt({640, 360}); }
};

TEST_F(OverlayFixture, TheButtonUnderTheAdDoesNotGetTheTapUntilTheAdIsClosed) {
    tapPlay();
    ASSERT_EQ(counter->hits, 1);
    ASSERT_TRUE(open());
    w.run(InputSystem::kDoubleTapSeconds); // a tap at once would be the other half of a double tap
    for (Vec2 p : {Vec2{640, 360}, Vec2{5, 5}, Vec2{1275, 715}}) {
        Object* hit = w.world.input().hitTest(p);
        ASSERT_TRUE(hit);
        EXPECT_EQ(canvasOf(*hit)->sortingOrder, ads::AdOverlay::kSortingOrder);
    }
    tapPlay(); // lands on the card: the ad is clicked, the game is not
    tapPlay();
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(clicks, 2);
    w.tapAt({20, 700}); // the dimmed edge does nothing at all
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(closes, 0);

    ASSERT_TRUE(w.tapAd("AdClose"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(clicks, 2); // closing is not also a click
    EXPECT_FALSE(w.overlay());
    tapPlay();
    EXPECT_EQ(counter->hits, 2);
}

TEST_F(OverlayFixture, OneAdAtATimeAndTheOverlayOutlivesASceneLoad) {
    ASSERT_TRUE(open());
    EXPECT_FALSE(open());
    EXPECT_EQ(w.trace.count("ad test ad not shown: another ad is up"), 1u);
    Object& emptyScene = w.world.create("Empty", nullptr, true);
    w.world.loadScene(emptyScene);
    w.frame();
    ASSERT_TRUE(w.overlay());
    ASSERT_TRUE(w.tapAd("AdClose"));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(open()); // the next one may come once this one is gone
}

TEST_F(OverlayFixture, AVideoCountsDownAndIsWatchedOnlyOnceItsLengthHasPassed) {
    ads::AdOverlay* overlay = open(3);
    ASSERT_TRUE(overlay);
    w.frame();
    Object* countdown = overlay->object().find("AdCard/AdCountdown");
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->get<Text>()->text(), "The video ends in 3 s");
    EXPECT_FALSE(overlay->watchedToEnd());
    w.run(3);
    EXPECT_TRUE(overlay->watchedToEnd());
    EXPECT_EQ(countdown->get<Text>()->text(), "The video has ended");
}

} // namespace
} // namespace eng::test

namespace eng::test {
namespace {

// Watches what the game would see of the back key.
struct BackWatcher : ComponentOf<BackWatcher> {
    static constexpr const char* kTypeName = "BackWatcher";
    int seen = 0;
    void update() override { seen += world().input().keyDown(InputSystem::kBackKey); }
};

TEST_F(OverlayFixture, TheBackKeyClosesTheAdAndGoesNoFurther) {
    BackWatcher& watcher = w.world.create("Watcher").add<BackWatcher>();
    ASSERT_TRUE(open());
    w.frame();
    w.world.input().pushKey(InputSystem::kBackKey, true);
    w.frame();
    w.world.input().pushKey(InputSystem::kBackKey, false);
    w.frame();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(w.overlay());
    EXPECT_EQ(watcher.seen, 0);
    // With the ad gone the key reaches the game again; other keys never stopped at the ad.
    w.world.input().pushKey(InputSystem::kBackKey, true);
    w.frame();
    EXPECT_EQ(watcher.seen, 1);
}

} // namespace
} // namespace eng::test

namespace eng::test {
namespace {

// How the ad answers taps under the stage's policy: the guard time, then click-out or not.
TEST_F(OverlayFixture, TheGuardTimeAndClickOutDecideWhatATapOnTheAdDoes) {
    struct Case {
        ads::AdTapPolicy policy;
        int clicksAfterGuard; // a tap on the card once the guard time is over
    };
    const Case cases[] = {
        {{1.0, false}, 0},
        {{1.0, true}, 1},
        {{0.0, true}, 1},
    };
    for (const Case& c : cases) {
        clicks = closes = 0;
        w.urls.opened.clear();
        w.ads().stage().setTapPolicy(c.policy);
        ads::AdOverlay* overlay = open();
        ASSERT_TRUE(overlay);
        // There from the first frame, in the top right corner, at least an eighth of the
        // screen high.
        Object* close = overlay->object().find("AdClose");
        ASSERT_TRUE(close && close->activeInHierarchy());
        Vec2 centre = screenCentreOf(*close);
        Rect r = graphicRect(*close);
        EXPECT_GE(r.h, 720.0f / 8);
        EXPECT_GT(centre.x, 1280 - r.w);
        EXPECT_LT(centre.y, r.h);
        if (c.policy.tapGuardSeconds > 0) {
            // A double tap that opened the ad, and a quick close: nothing happens.
            tapPlay();
            w.tapAd("AdClose");
            w.world.input().pushKey(InputSystem::kBackKey, true);
            w.frame();
            w.world.input().pushKey(InputSystem::kBackKey, false);
            EXPECT_EQ(clicks, 0);
            EXPECT_EQ(closes, 0);
            ASSERT_TRUE(w.overlay());
            w.run(c.policy.tapGuardSeconds);
        }
        tapPlay();
        EXPECT_EQ(clicks, c.clicksAfterGuard);
        EXPECT_EQ(w.urls.opened.size(), static_cast<std::size_t>(c.clicksAfterGuard));
        EXPECT_EQ(counter->hits, 0) << "the game under the ad never gets the tap";
        ASSERT_TRUE(w.tapAd("AdClose"));
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(w.overlay());
    }
}

// The guard shows: the close control is faint while a ring of dots round it lights up with the
// time passed, then solid and plainly live with one small pop (none with reduced motion).
TEST_F(OverlayFixture, TheCloseControlFillsARingDuringTheGuardThenTurnsSolid) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        w.world.setReducedMotion(reduced);
        w.ads().stage().setTapPolicy({1.0, false});
        ads::AdOverlay* overlay = open();
        ASSERT_TRUE(overlay);
        Object* close = overlay->object().find("AdClose");
        ASSERT_TRUE(close);
        Object* ring = close->find("AdCloseRing");
        ASSERT_TRUE(ring && ring->activeInHierarchy());
        auto lit = [&] {
            int n = 0;
            for (Object* dot : ring->children())
                n += dot->get<Image>()->color.a == 255;
            return n;
        };
        const Color waiting = close->get<Image>()->color;
        EXPECT_LT(waiting.a, 255);
        int before = lit();
        for (double part : {0.25, 0.5, 0.75}) {
            w.run(0.25);
            SCOPED_TRACE(part);
            EXPECT_GT(lit(), before) << "the ring grows as the guard time passes";
            EXPECT_NEAR(lit(), part * static_cast<double>(ring->childCount()), 1.5);
            before = lit();
            EXPECT_FALSE(close->get<Button>()->interactable);
        }
        w.run(0.3);
        EXPECT_TRUE(close->get<Button>()->interactable);
        EXPECT_FALSE(ring->activeInHierarchy());
        EXPECT_EQ(close->get<Image>()->color.a, 255);
        if (reduced) {
            EXPECT_EQ(close->localScale.x, 1.0f);
        }
        w.run(0.5);
        EXPECT_EQ(close->localScale.x, 1.0f) << "the pop is over";
        ASSERT_TRUE(w.tapAd("AdClose"));
    }
}

TEST_F(OverlayFixture, WithNoGuardTheCloseControlIsSolidAtOnceWithNoRing) {
    w.ads().stage().setTapPolicy({0.0, false});
    ads::AdOverlay* overlay = open();
    ASSERT_TRUE(overlay);
    Object* close = overlay->object().find("AdClose");
    EXPECT_FALSE(close->find("AdCloseRing"));
    EXPECT_EQ(close->get<Image>()->color.a, 255);
    EXPECT_EQ(close->localScale.x, 1.0f);
}

} // namespace
} // namespace eng::test
