// The animation player: named states that move an object from the pose it had when the state
// began, looping or holding the last frame, switched on and off with the pose put back; and the
// clip format content writes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/clip_json.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"

namespace {

using eng::Animator;
using eng::Object;
using nlohmann::json;

struct LogLines : eng::Log {
    std::vector<std::string> errors;
    void write(eng::LogLevel level, std::string_view text) override {
        if (level == eng::LogLevel::Error) errors.emplace_back(text);
    }
};

eng::AnimationClip clip(const char* text) {
    return eng::parseClip(json::parse(text));
}

// Rotation 0 -> 90 degrees over one second; and an offset bob of the child "Icon/Star".
const char* kTurn =
    R"({"duration": 1, "tracks": [{"property": "rotation", "keys": [[0, 0], [1, 90]]}]})";
const char* kTurnLoop =
    R"({"duration": 1, "loop": true, "tracks": [{"property": "rotation", "keys": [[0, 0], [1, 90]]}]})";
const char* kPulse = R"({"duration": 0.6, "loop": true, "tracks": [
    {"property": "scale", "keys": [[0, [1, 1]], [0.3, [2, 3]], [0.6, [1, 1]]]}]})";
const char* kBob = R"({"duration": 1, "tracks": [
    {"property": "offset", "keys": [[0, [0, 0]], [1, [10, -20]]]}]})";

class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() { services.log = &log; }

    // "Shelf" at (5, 1) turned 30 degrees, scale 2, with an Animator carrying the states above.
    Animator& shelf(bool on = true, std::string defaultState = {}) {
        Object& o = world.create("Shelf");
        o.setLocalPosition({5, 1, 0});
        o.localEuler.z = 30;
        o.localScale = {2, 2, 1};
        auto a = std::make_unique<Animator>();
        a->playerEnabled = on;
        a->defaultState = std::move(defaultState);
        a->addState("turn", clip(kTurn));
        a->addState("turnLoop", clip(kTurnLoop));
        a->addState("pulse", clip(kPulse));
        a->addState("bob", clip(kBob));
        Animator& ref = *a;
        o.attach(std::move(a));
        return ref;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.step(0.1);
    }

    LogLines log;
    eng::Services services;
    eng::World world{services};
};

TEST_F(AnimatorTest, PlayShowsPoseTimesClipFromTimeZero) {
    Animator& a = shelf();
    Object& o = a.object();
    a.play("pulse");
    steps(1); // the first update shows time 0
    EXPECT_FLOAT_EQ(o.localScale.x, 2);
    steps(1);
    EXPECT_NEAR(o.localScale.x, 2 * (1 + 1.0f / 3), 1e-5);
    EXPECT_NEAR(o.localScale.y, 2 * (1 + 2.0f / 3), 1e-5);
    steps(2); // t = 0.3, the peak
    EXPECT_NEAR(o.localScale.x, 4, 1e-5);
    EXPECT_NEAR(o.localScale.y, 6, 1e-5);
    EXPECT_FLOAT_EQ(o.localEuler.z, 30); // untouched properties stay
    EXPECT_EQ(o.localPosition(), (eng::Vec3{5, 1, 0}));
}

TEST_F(AnimatorTest, LoopingWrapsAndOtherClipsHoldTheLastFrame) {
    struct Case {
        const char* state;
        int frames;
        float degrees; // added to the pose's 30
        float stateTime;
    };
    const Case cases[] = {
        {"turn", 6, 45, 0.5f},     {"turn", 11, 90, 1},        {"turn", 40, 90, 1},
        {"turnLoop", 6, 45, 0.5f}, {"turnLoop", 16, 45, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " after " << c.frames << " frames");
        Animator& a = shelf();
        a.play(c.state);
        steps(c.frames);
        EXPECT_NEAR(a.object().localEuler.z, 30 + c.degrees, 1e-3);
        EXPECT_NEAR(a.stateTime(), c.stateTime, 1e-4);
        world.remove(a.object());
        steps(1);
    }
}

TEST_F(AnimatorTest, SwitchingOffPutsThePoseBackAndOnGoesOnFromThere) {
    Animator& a = shelf();
    Object& o = a.object();
    a.play("turn");
    steps(4); // t = 0.3
    ASSERT_NEAR(o.localEuler.z, 57, 1e-3);
    a.setOn(false);
    EXPECT_FLOAT_EQ(o.localEuler.z, 30);
    steps(5);
    EXPECT_FLOAT_EQ(o.localEuler.z, 30);
    EXPECT_NEAR(a.stateTime(), 0.3f, 1e-5);

    // Turned by the game while off: switched on, the clip runs on from the new pose.
    o.localEuler.z = 0;
    a.setOn(true);
    steps(1);
    EXPECT_NEAR(o.localEuler.z, 27, 1e-3);
    steps(1);
    EXPECT_NEAR(o.localEuler.z, 36, 1e-3);
}

TEST_F(AnimatorTest, DeactivatingTheObjectPutsThePoseBack) {
    Animator& a = shelf();
    Object& o = a.object();
    a.play("bob");
    steps(6);
    ASSERT_NE(o.localPosition(), (eng::Vec3{5, 1, 0}));
    o.setActive(false);
    EXPECT_EQ(o.localPosition(), (eng::Vec3{5, 1, 0}));
}

TEST_F(AnimatorTest, DefaultStateRunsWhenSwitchedOnWithNothingChosen) {
    Animator& running = shelf(true, "turn");
    steps(3);
    EXPECT_EQ(running.currentState(), "turn");
    EXPECT_NEAR(running.object().localEuler.z, 30 + 18, 1e-3);

    Animator& off = shelf(false, "turn");
    steps(3);
    EXPECT_EQ(off.currentState(), "");
    EXPECT_FLOAT_EQ(off.object().localEuler.z, 30);
    off.setOn(true);
    steps(2);
    EXPECT_NEAR(off.object().localEuler.z, 30 + 9, 1e-3);

    // A state chosen while off waits for the switch, and beats the default.
    Animator& chosen = shelf(false, "turn");
    chosen.play("bob");
    steps(2);
    EXPECT_EQ(chosen.object().localPosition(), (eng::Vec3{5, 1, 0}));
    chosen.setOn(true);
    steps(2);
    EXPECT_EQ(chosen.currentState(), "bob");
    EXPECT_NEAR(chosen.object().localPosition().x, 6, 1e-4);
}

TEST_F(AnimatorTest, AnotherStatePutsThePoseOfTheFirstBack) {
    Animator& a = shelf();
    Object& o = a.object();
    a.play("bob");
    steps(5);
    a.play("pulse");
    EXPECT_EQ(o.localPosition(), (eng::Vec3{5, 1, 0}));
    steps(2);
    EXPECT_EQ(o.localPosition(), (eng::Vec3{5, 1, 0}));
    EXPECT_GT(o.localScale.x, 2);
}

// Whatever the first state moved goes back to the pose, and the next state runs from there.
TEST_F(AnimatorTest, EveryStateChangeRestoresThePoseBeforeTheNextStateRuns) {
    struct Case {
        const char* first;
        int framesInFirst;
        const char* second;
        float x, degrees, scale; // two frames into the second state (t = 0.1)
    };
    const Case cases[] = {
        {"bob", 5, "pulse", 5, 30, 2 * (1 + 1.0f / 3)},
        {"turn", 5, "bob", 6, 30, 2},
        {"pulse", 2, "turn", 5, 39, 2},
        {"turn", 5, "turn", 5, 39, 2}, // the same state again starts over from the pose
        {"turnLoop", 15, "bob", 6, 30, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
        Animator& a = shelf();
        Object& o = a.object();
        a.play(c.first);
        steps(c.framesInFirst);
        a.play(c.second);
        EXPECT_EQ(o.localPosition(), (eng::Vec3{5, 1, 0}));
        EXPECT_FLOAT_EQ(o.localEuler.z, 30);
        EXPECT_EQ(o.localScale, (eng::Vec3{2, 2, 1}));
        steps(2);
        EXPECT_NEAR(o.localPosition().x, c.x, 1e-4);
        EXPECT_NEAR(o.localEuler.z, c.degrees, 1e-3);
        EXPECT_NEAR(o.localScale.x, c.scale, 1e-5);
        world.remove(o);
        steps(1);
    }
}

TEST_F(AnimatorTest, UnknownStatesFailWithTheirName) {
    Animator& a = shelf();
    try {
        a.play("dance");
        FAIL() << "no error";
    } catch (const eng::CallbackError& e) {
        EXPECT_STREQ(e.what(), "no animation state dance");
    }
    shelf(true, "spin");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Shelf: Animator.onEnable: no animation state spin");
    EXPECT_THROW(
        a.addState("bad", {1, false, {{eng::TrackProperty::Scale, "", eng::Ease::Linear, {}}}}),
        std::runtime_error);
}

TEST_F(AnimatorTest, TracksReachChildrenByPathAndTintTheirImage) {
    Animator& a = shelf();
    Object& icon = a.world().create("Icon", &a.object());
    Object& star = a.world().create("Star", &icon);
    star.setLocalPosition({1, 1, 0});
    eng::Image& image = star.add<eng::Image>();
    image.color = {200, 100, 50, 255};
    a.addState("twinkle", clip(R"({"duration": 1, "tracks": [
        {"property": "offset", "path": "Icon/Star", "keys": [[0, [0, 0]], [1, [2, 0]]]},
        {"property": "alpha", "path": "Icon/Star", "keys": [[0, 1], [1, 0]]},
        {"property": "tint", "path": "Icon/Star", "keys": [[0, [1, 1, 1]], [1, [0.5, 0.5, 0.5]]]},
        {"property": "offset", "path": "Icon/Moon", "keys": [[0, [0, 0]], [1, [2, 0]]]}]})"));
    a.play("twinkle");
    steps(6); // t = 0.5
    EXPECT_NEAR(star.localPosition().x, 2, 1e-5);
    EXPECT_EQ(image.color, (eng::Color{150, 75, 38, 128}));
    EXPECT_EQ(a.object().localPosition(), (eng::Vec3{5, 1, 0}));
    // The missing child is one error line when the state takes its pose, not one a frame.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0],
              "Shelf: Animator.update: animation state twinkle: no object at \"Icon/Moon\"");

    a.setOn(false);
    EXPECT_EQ(star.localPosition(), (eng::Vec3{1, 1, 0}));
    EXPECT_EQ(image.color, (eng::Color{200, 100, 50, 255}));
}

// A copy of a playing object starts from its own place, not from the pose of the original.
TEST_F(AnimatorTest, CopiesTakeTheStatesButNotThePose) {
    Animator& a = shelf(true, "bob");
    steps(6);
    Object& copy = world.instantiate(a.object(), {-3, 0, 0});
    Animator* b = copy.get<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->hasState("pulse"));
    steps(1); // the copy takes its pose here and runs "bob" from the start
    EXPECT_NEAR(copy.localPosition().x, -3, 1e-5);
    steps(5);
    EXPECT_NEAR(copy.localPosition().x, -3 + 5, 1e-4);
}

// Copies share their states until one of them changes its own: the others keep theirs.
TEST_F(AnimatorTest, AStateAddedToACopyOrToTheOriginalStaysWithIt) {
    Animator& a = shelf();
    Animator& b = *world.instantiate(a.object()).get<Animator>();
    Animator& c = *world.instantiate(a.object()).get<Animator>();
    b.addState("spin", clip(kTurn));
    a.addState("bounce", clip(kBob));
    EXPECT_TRUE(b.hasState("spin"));
    EXPECT_FALSE(a.hasState("spin"));
    EXPECT_FALSE(c.hasState("spin"));
    EXPECT_TRUE(a.hasState("bounce"));
    EXPECT_FALSE(b.hasState("bounce"));
    EXPECT_FALSE(c.hasState("bounce"));
    EXPECT_TRUE(c.hasState("pulse"));
}

TEST(ClipJson, ReadsEveryPropertyEaseAndDefault) {
    eng::AnimationClip c = eng::parseClip(json::parse(R"({
        "tracks": [
          {"property": "scale", "ease": "easeInOut", "keys": [[0, 1], [0.4, [1.2, 0.8]]]},
          {"property": "rotation", "path": "A/B", "keys": [[0, [5]], [0.5, -5]]},
          {"property": "tint", "keys": [[0.1, [1, 0.5, 0.25]]]}
        ]})"));
    EXPECT_FLOAT_EQ(c.duration, 0.5f); // the last key
    EXPECT_FALSE(c.loop);
    ASSERT_EQ(c.tracks.size(), 3u);
    EXPECT_EQ(c.tracks[0].ease, eng::Ease::EaseInOut);
    EXPECT_EQ(c.tracks[0].keys[0].value, (eng::TrackValue{1, 1, 0, 0}));
    EXPECT_EQ(c.tracks[0].keys[1].value, (eng::TrackValue{1.2f, 0.8f, 0, 0}));
    EXPECT_EQ(c.tracks[1].path, "A/B");
    EXPECT_EQ(c.tracks[1].keys[0].value[0], 5);
    EXPECT_EQ(c.tracks[2].property, eng::TrackProperty::Tint);
    EXPECT_EQ(c.tracks[2].keys[0].value, (eng::TrackValue{1, 0.5f, 0.25f, 1}));
    // Eased halfway between the keys is still halfway; a quarter in is less than a quarter.
    EXPECT_NEAR(eng::evaluate(c.tracks[0], 0.2f)[0], 1.1f, 1e-6);
    EXPECT_LT(eng::evaluate(c.tracks[0], 0.1f)[0], 1.05f);
}

TEST(ClipJson, RefusesBrokenClipsNamingWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"([1, 2])", "animation clip: a clip must be an object"},
        {R"({"duration": 1})", "animation clip: needs \"tracks\": a list of tracks"},
        {R"({"durration": 1, "tracks": []})", "animation clip: unknown member \"durration\""},
        {R"({"loop": 1, "tracks": []})", "animation clip: loop: must be true or false"},
        {R"({"duration": "long", "tracks": []})",
         "animation clip: duration: expected a number, found \"long\""},
        {R"({"duration": -1, "tracks": []})",
         "animation clip: duration must be zero or more seconds"},
        {R"({"tracks": [{"property": "scal", "keys": [[0, 1]]}]})",
         "animation clip: tracks[0]: unknown property \"scal\" (scale, rotation, offset, alpha, "
         "tint)"},
        {R"({"tracks": [{"keys": [[0, 1]]}]})", "animation clip: tracks[0]: has no \"property\""},
        {R"({"tracks": [{"property": "alpha", "ease": "bouncy", "keys": [[0, 1]]}]})",
         "animation clip: tracks[0]: unknown ease \"bouncy\" (linear, easeIn, easeOut, easeInOut)"},
        {R"({"tracks": [{"property": "alpha", "keys": []}]})",
         "animation clip: tracks[0]: needs \"keys\": a list of [time, value]"},
        {R"({"tracks": [{"property": "alpha", "keys": [[0, 1], [0.5]]}]})",
         "animation clip: tracks[0].keys[1]: a key is [time, value]"},
        {R"({"tracks": [{"property": "offset", "keys": [[0, [1, 2, 3]]]}]})",
         "animation clip: tracks[0].keys[0]: offset needs [x, y], found [1,2,3]"},
        {R"({"tracks": [{"property": "tint", "keys": [[0, [1, 1]]]}]})",
         "animation clip: tracks[0].keys[0]: tint needs [r, g, b] or [r, g, b, a], found [1,1]"},
        {R"({"tracks": [{"property": "alpha", "keys": [[0.5, 1], [0.2, 0]]}]})",
         "animation clip: tracks[0].keys[1]: key times must increase"},
        {R"({"duration": 0.6, "tracks": [{"property": "alpha", "keys": [[0, 1], [0.8, 0]]}]})",
         "animation clip: tracks[0].keys[1]: time 0.8 is past the duration 0.6"},
        {R"({"tracks": [{"property": "alpha", "path": 3, "keys": [[0, 1]]}]})",
         "animation clip: tracks[0]: path must be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            eng::parseClip(json::parse(c.text));
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Gentle motion: a pulse or a turn holds the thing still and dims it instead, as far as it
// would have moved; switched back, the motion comes back from the pose.
TEST_F(AnimatorTest, WithReducedMotionMovesBecomeSoftFades) {
    Animator& a = shelf();
    Object& o = a.object();
    eng::Image& image = o.add<eng::Image>();
    world.setSystemReducedMotion(true);
    a.play("pulse");
    int faintest = 255;
    for (int f = 0; f < 6; ++f) {
        steps(1);
        EXPECT_FLOAT_EQ(o.localScale.x, 2);
        EXPECT_FLOAT_EQ(o.localScale.y, 2);
        faintest = std::min<int>(faintest, image.color.a);
    }
    EXPECT_LT(faintest, 200); // at the peak (t = 0.3), as dim as it gets
    EXPECT_GT(faintest, 150); // a soft fade, not a blink
    world.setSystemReducedMotion(false);
    steps(4); // back to motion: the pose is put back and the pulse runs from it
    EXPECT_EQ(image.color.a, 255);
    EXPECT_GT(o.localScale.x, 2);
}

TEST_F(AnimatorTest, WithReducedMotionAThingWithNothingToDimHoldsStill) {
    Animator& a = shelf();
    Object& o = a.object();
    world.setReducedMotion(true);
    a.play("turnLoop");
    steps(5);
    EXPECT_FLOAT_EQ(o.localEuler.z, 30);
    EXPECT_TRUE(log.errors.empty());
}

// A clip that holds its last frame shows the same mix every frame; one put in its place while it
// holds (here after a copy shares the states, so the original takes a list of its own) shows at
// once.
TEST_F(AnimatorTest, AStateReplacedWhileItHoldsItsLastFrameShowsTheNewClip) {
    Animator& a = shelf();
    a.play("turn");
    steps(20);
    EXPECT_NEAR(a.object().localEuler.z, 30 + 90, 1e-3);
    world.instantiate(a.object());
    a.addState("turn", clip(R"({"duration": 1, "tracks": [
        {"property": "rotation", "keys": [[0, 0], [1, 20]]}]})"));
    steps(1);
    EXPECT_NEAR(a.object().localEuler.z, 30 + 20, 1e-3);
    a.play("bob");
    steps(11);
    EXPECT_NEAR(a.object().localPosition().x, 5 + 10, 1e-4);
    EXPECT_NEAR(a.object().localEuler.z, 30, 1e-3);
}

// Alpha and tint multiply each channel and round it half away from zero, within 0 to 255.
TEST_F(AnimatorTest, ColourTracksRoundEachChannelAndKeepItInRange) {
    const float factors[] = {0, 0.5f, 0.25f, 0.502f, 0.998f, 1, 1.5f, 3, -0.5f, 0.0019f};
    const eng::Color pose{255, 101, 3, 200};
    for (float by : factors) {
        SCOPED_TRACE(testing::Message() << "times " << by);
        Animator& a = shelf();
        eng::Image& image = a.object().add<eng::Image>();
        image.color = pose;
        const std::string v = std::to_string(by);
        a.addState("shade", clip(("{\"duration\": 1, \"tracks\": [{\"property\": \"tint\", "
                                  "\"keys\": [[0, [" +
                                  v + ", " + v + ", " + v + ", " + v + "]]]}]}")
                                     .c_str()));
        a.play("shade");
        steps(2);
        auto expected = [&](std::uint8_t channel) {
            return static_cast<std::uint8_t>(std::clamp(std::lround(channel * by), 0L, 255L));
        };
        EXPECT_EQ(image.color, (eng::Color{expected(pose.r), expected(pose.g), expected(pose.b),
                                           expected(pose.a)}));
        world.remove(a.object());
        steps(1);
    }
}

} // namespace
