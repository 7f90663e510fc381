// Walking the aisle (bounded steps toward the two ends, the walk animation, the walk-back
// control, walking ending at the back end) and the drifting background strip.
#include "game/store/scroll.hpp"
#include "store_test_level.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace eng;
using game::HandbagStore;
using game::Scroll;
using storetest::ErrorLog;
using storetest::still;

namespace {

// The aisle in plain world units: the strip at the origin, pointA 5 units to its left, pointB
// at x = 3, the controller on its own object.
class AisleWalkTest : public ::testing::Test {
  protected:
    AisleWalkTest() {
        services.log = &log;
        services.audio = &audio;
        Object& sound = world.create("SoundManager");
        sound.add<AudioSource>();
        sound.add<game::SoundManager>().walk = "steps";
        Object& shopper = world.create("Shopper");
        Animator& walk = shopper.add<Animator>();
        walk.addState("characterWalk", still());
        walk.addState("idle", still());
        Object& prev = world.create("PrevButton");
        prev.setActive(false);
        world.create("NextButton");
        world.create("Aisle");
        world.create("PointA").setLocalPosition({-5, 0, 0});
        world.create("PointB").setLocalPosition({3, 2, 1});
        Object& controller = world.create("Controller");
        HandbagStore& s = controller.add<HandbagStore>();
        s.speed = 2;
        s.scroll = object("Aisle").id();
        s.pointA = object("PointA").id();
        s.pointB = object("PointB").id();
        s.character = shopper.id();
        s.prevbtn = prev.id();
        s.nextbtn = object("NextButton").id();
        s.taskText.object = world.create("Count").add<Text>().object().id();
        s.GetText.object = world.create("Earnings").add<Text>().object().id();
        world.step(1.0 / 60); // the level start reads the two ends
    }

    Object& object(const std::string& name) {
        for (Object* r : world.roots()) {
            if (r->name == name) return *r;
            if (Object* c = r->child(name)) return *c;
        }
        throw std::runtime_error("no " + name);
    }
    HandbagStore& store() { return *object("Controller").get<HandbagStore>(); }
    Animator& walk() { return *object("Shopper").get<Animator>(); }
    Vec3 strip() { return object("Aisle").worldPosition(); }

    // One step with the walk animation reset to "idle" first, so a step that plays it shows.
    bool stepWalks(void (HandbagStore::*step)()) {
        walk().play("idle");
        (store().*step)();
        return walk().currentState() == "characterWalk";
    }

    ErrorLog log;
    RecordingAudio audio;
    Services services;
    World world{services};
};

// Each arrow shows only while its step would move the aisle; every step answers with footsteps.
TEST_F(AisleWalkTest, EachArrowHidesAtTheEndItLeadsToAndEveryStepSounds) {
    store().speed = 3;
    object("PointB").setLocalPosition({3, 0, 0});
    object("Aisle").setLocalPosition({3, 0, 0}); // standing at the back end
    world.step(1.0 / 60);
    EXPECT_TRUE(object("NextButton").activeSelf());
    EXPECT_FALSE(object("PrevButton").activeSelf());
    const bool nextShown[] = {true, true, false}; // 3 → 0 → −3 → −5 (pointA)
    for (bool shown : nextShown) {
        store().MoveForward();
        world.step(1.0 / 60);
        EXPECT_EQ(object("NextButton").activeSelf(), shown) << strip().x;
        EXPECT_TRUE(object("PrevButton").activeSelf()) << strip().x;
    }
    store().speed = 100;
    store().MoveBackward();
    world.step(1.0 / 60);
    EXPECT_TRUE(object("NextButton").activeSelf());
    EXPECT_FALSE(object("PrevButton").activeSelf());
    EXPECT_EQ(audio.withLabel("walk").size(), 4u);
    // With walking over, neither arrow would do anything.
    store().isRight = false;
    world.step(1.0 / 60);
    EXPECT_FALSE(object("NextButton").activeSelf());
}

TEST_F(AisleWalkTest, WalkStepsMoveAtMostTheSpeedAndLandExactlyOnTheEnd) {
    const float expected[] = {-2, -4, -5, -5};
    for (float x : expected) {
        EXPECT_TRUE(stepWalks(&HandbagStore::MoveForward));
        EXPECT_EQ(strip(), (Vec3{x, 0, 0}));
    }
    // Back toward pointB, through all three coordinates.
    store().speed = 100;
    EXPECT_TRUE(stepWalks(&HandbagStore::MoveBackward));
    EXPECT_EQ(strip(), (Vec3{3, 2, 1}));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AisleWalkTest, AStepGoesTowardWhereTheEndIsNow) {
    object("PointA").setLocalPosition({0, 4, 0});
    stepWalks(&HandbagStore::MoveForward);
    EXPECT_EQ(strip(), (Vec3{0, 2, 0}));
}

TEST_F(AisleWalkTest, TheWalkBackControlIsShownByEveryForwardStep) {
    for (int i = 0; i < 3; ++i) {
        object("PrevButton").setActive(false);
        store().MoveForward();
        EXPECT_TRUE(object("PrevButton").activeSelf()) << i;
    }
    Vec3 stopped = strip();
    store().isRight = false;
    object("PrevButton").setActive(false);
    EXPECT_FALSE(stepWalks(&HandbagStore::MoveForward));
    EXPECT_TRUE(object("PrevButton").activeSelf());
    EXPECT_FALSE(stepWalks(&HandbagStore::MoveBackward));
    EXPECT_EQ(strip(), stopped);
}

TEST_F(AisleWalkTest, WalkingEndsOnlyWhenTheControllerStandsExactlyAtTheBackEndsStartX) {
    struct Case {
        const char* name;
        Vec3 controller;
        std::optional<Vec3> pointBMovesTo; // after the level start
        bool onStrip;                      // the controller rides on the strip
        bool cleared;
    };
    const Case cases[] = {
        {"at the x, other y and z", {3, -7, 4}, {}, false, true},
        {"a hair to the right", {std::nextafter(3.0f, 4.0f), 0, 0}, {}, false, false},
        {"half a unit short", {2.5f, 0, 0}, {}, false, false},
        {"at the start x after the end moved", {3, 0, 0}, Vec3{6, 0, 0}, false, true},
        {"at the end's new x", {6, 0, 0}, Vec3{6, 0, 0}, false, false},
        // Where it stood before the step counts, not where the strip carried it.
        {"on the strip, at the x before the step", {3, 0, 0}, {}, true, true},
        {"on the strip, carried onto the x", {1, 0, 0}, {}, true, false},
    };
    for (const Case& c : cases) {
        store().isRight = true;
        object("PointB").setLocalPosition({3, 2, 1});
        object("Aisle").setLocalPosition({0, 0, 0});
        world.setParent(object("Controller"), c.onStrip ? &object("Aisle") : nullptr, false);
        object("Controller").setLocalPosition(c.controller);
        if (c.pointBMovesTo) object("PointB").setLocalPosition(*c.pointBMovesTo);
        EXPECT_TRUE(stepWalks(&HandbagStore::MoveBackward)) << c.name;
        EXPECT_NE(strip(), (Vec3{0, 0, 0})) << c.name; // the step itself still moved
        EXPECT_EQ(store().isRight, !c.cleared) << c.name;
        if (c.cleared) {
            Vec3 stopped = strip();
            EXPECT_FALSE(stepWalks(&HandbagStore::MoveBackward)) << c.name;
            EXPECT_FALSE(stepWalks(&HandbagStore::MoveForward)) << c.name;
            EXPECT_EQ(strip(), stopped) << c.name;
        }
    }
}

TEST_F(AisleWalkTest, AShopperWithoutAnAnimatorStopsTheStepAfterTheMove) {
    store().character = object("PrevButton").id();
    world.guard(store(), "MoveForward", [&] { store().MoveForward(); });
    EXPECT_EQ(strip(), (Vec3{-2, 0, 0}));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("has no Animator"), std::string::npos) << log.errors[0];
}

// The strip drifts 1 unit per second, in frames of 1/8 s (exact in binary).
class ScrollTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.125;

    // A strip at local x under a holder at world x = `holderX`.
    Scroll& strip(float x, float turn = 0, float holderX = 0) {
        Object& holder = world.create("Holder");
        holder.setLocalPosition({holderX, 0, 0});
        Object& o = world.create("Strip", &holder);
        o.setLocalPosition({x, 1, 0});
        o.localEuler.z = turn;
        Scroll& s = o.add<Scroll>();
        s.speed = 1;
        return s;
    }
    Object& stripObject() { return *world.roots().back()->child("Strip"); }
    float x() { return stripObject().worldPosition().x; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step(kFrame);
    }

    Services services;
    World world{services};
};

TEST_F(ScrollTest, LegsRunBetweenTheBoundsAndStopThere) {
    Scroll& s = strip(0);
    s.MoveForward(); // the left drift waits until a right leg has ended
    frames(16);
    EXPECT_EQ(x(), 0.0f);

    s.MoveBackward();
    frames(31);
    EXPECT_EQ(x(), 3.875f);
    frames(1);
    EXPECT_EQ(x(), 4.0f);
    frames(8);
    EXPECT_EQ(x(), 4.0f);

    s.MoveForward();
    frames(64);
    EXPECT_EQ(x(), -4.0f);
    frames(8);
    EXPECT_EQ(x(), -4.0f);

    s.MoveBackward();
    frames(2);
    EXPECT_EQ(x(), -3.75f);
}

TEST_F(ScrollTest, ExactlyOnABoundSwitchesTheDirection) {
    struct Case {
        float local, holderX; // the strip's world x is their sum
        bool forwardFirst;    // MoveForward, else MoveBackward
        float after;          // world x after three frames
    };
    const Case cases[] = {
        {4, 0, true, 3.75f},       // at 4 the first frame clears the right drift; then it goes left
        {3.875f, 0, true, 3.875f}, // short of 4 the left drift waits
        {4, 0, false, 4.125f},     // a right drift moves once before the bound check stops it
        {-4, 0, false, -3.625f},   // the right drift is still allowed: it starts at once
        // The bounds are on the world x, not the x within the holder.
        {3, 1, true, 3.75f},
        {4, -1, true, 3},
    };
    for (const Case& c : cases) {
        Scroll& s = strip(c.local, 0, c.holderX);
        if (c.forwardFirst)
            s.MoveForward();
        else
            s.MoveBackward();
        frames(3);
        EXPECT_EQ(x(), c.after) << c.local << " under " << c.holderX;
        world.remove(*world.roots().back());
        frames(1);
    }
}

TEST_F(ScrollTest, ABoundReachedFromTheOtherSideSetsTheRightDriftAgain) {
    Scroll& s = strip(4);
    frames(1); // clears the right drift
    stripObject().setLocalPosition({-4, 1, 0});
    s.MoveBackward();
    frames(1); // no move yet: the bound check at -4 sets it again
    EXPECT_EQ(x(), -4.0f);
    frames(2);
    EXPECT_EQ(x(), -3.75f);
}

TEST_F(ScrollTest, TheDriftFollowsTheStripsOwnXAxis) {
    Scroll& s = strip(0, 90);
    s.MoveBackward();
    frames(8);
    Vec3 p = stripObject().worldPosition();
    EXPECT_NEAR(p.x, 0.0f, 1e-6);
    EXPECT_NEAR(p.y, 2.0f, 1e-6);
}

} // namespace
