// Decorative motions on screen elements: the motion each action type starts (and none for a
// value outside the list), the two blinks with their random pauses, pause / resume / stop over
// a subtree, and the action type named in content.
#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tweener.hpp"
#include "game/effects/action_manager.hpp"
#include "game/register_components.hpp"
#include "tests/support/png_bytes.hpp"
#include "tests/support/stepped_world.hpp"
#include "tests/support/vec_checks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace eng;
using namespace game;

namespace {

using eng::test::axisOf;
using eng::test::kFrame;
using eng::test::turnBetween;

constexpr Vec3 kShown{1, 1, 1};
constexpr Vec3 kHidden{0, 0, 0};

class EffectActions : public eng::test::SteppedWorld {
  protected:
    Object& element(iTweenActionType type, Vec3 scale = kShown, Object* parent = nullptr,
                    std::string name = "Element") {
        Object& o = world.create(std::move(name), parent);
        o.localScale = scale;
        o.add<ActionManager>().actionType = type;
        return o;
    }
    // Seconds since the first frame, the one in which the elements made before it start.
    double sinceFirstFrame() const { return world.time() - kFrame; }
};

// --- which motion starts -------------------------------------------------------------------

TEST_F(EffectActions, ActionTypeOutsideTheListStartsNothing) {
    for (int value : {-1, 9, 1000}) {
        Object& o = element(static_cast<iTweenActionType>(value), {0.5f, 0.5f, 1});
        o.setLocalPosition({1, 2, 0});
        o.localEuler = {0, 0, 10};
        frames(180);
        EXPECT_EQ(o.get<Tweener>(), nullptr) << value;
        EXPECT_EQ(o.localScale, (Vec3{0.5f, 0.5f, 1})) << value;
        EXPECT_EQ(o.localPosition(), (Vec3{1, 2, 0})) << value;
        EXPECT_EQ(o.localEuler, (Vec3{0, 0, 10})) << value;
    }
    EXPECT_TRUE(log.lines.empty());
}

// Where each endless motion has the element at known points of its passes, worked out by hand
// from the motion's definition. The element starts at scale (1.5, 1, 0.75), turned (10, 20, 30),
// at (2, -1, 0.5); only the motion's own channel moves.
//   SCALE, SCALESIZE: to scale (0.1, 0.1, 0) / (0.6, 0.6, 0) and back, 0.5 s a way, ease-in-bounce
//     (1 - out-bounce(1 - p)): 0.011875 at p = 0.1, 0.234375 at p = 0.5.
//   ROTATE: a quarter turn back about z and forth, 0.6 s a way, ease-in-out-quad: 0.125 at
//     p = 0.25, 0.5 at 0.5, 0.875 at 0.75.
//   ROTATE360: three turns per axis (z the other way) every 1.5 s, linear: 12 degrees a frame.
//   ROTATE360FLIPY: one turn back about y every 0.8 s, linear: 7.5 degrees a frame.
//   PUNCH: (0.25, 0.25, 0) along the punch curve 2^(-10 p) sin(2 pi p / 0.3) every 1 s:
//     sqrt(6) / 4 at p = 0.05, sqrt(3) / 4 at 0.1, 0 at 0.15, -sqrt(3) / 8 at 0.2.
enum class Channel { Scale, Turn, Position };

struct MotionPoint {
    int frame; // frames of motion, after the frame that starts it
    Vec3 value;
};

struct MotionCase {
    const char* label;
    iTweenActionType type;
    Channel channel;
    std::vector<MotionPoint> points; // in frame order
};

void PrintTo(const MotionCase& c, std::ostream* os) {
    *os << c.label;
}

class EffectPresetMotion : public EffectActions,
                           public ::testing::WithParamInterface<MotionCase> {};

TEST_P(EffectPresetMotion, PassesThroughItsKnownPointsAndMovesNothingElse) {
    const MotionCase& c = GetParam();
    const Vec3 scale{1.5f, 1, 0.75f}, euler{10, 20, 30}, position{2, -1, 0.5f};
    Object& o = element(c.type, scale);
    o.localEuler = euler;
    o.setLocalPosition(position);

    frames(1); // the first frame starts the tween; it moves from the next one
    EXPECT_EQ(o.localScale, scale);
    ASSERT_NE(o.get<Tweener>(), nullptr);
    EXPECT_EQ(o.get<Tweener>()->count(), 1u);

    int frame = 0;
    for (const MotionPoint& point : c.points) {
        while (frame < point.frame) {
            frames(1);
            ++frame;
            SCOPED_TRACE("frame " + std::to_string(frame) + " of motion");
            if (c.channel != Channel::Scale) {
                ASSERT_EQ(o.localScale, scale);
            }
            if (c.channel != Channel::Turn) {
                ASSERT_EQ(o.localEuler, euler);
            }
            if (c.channel != Channel::Position) {
                ASSERT_EQ(o.localPosition(), position);
            }
        }
        SCOPED_TRACE("frame " + std::to_string(frame) + " of motion");
        const Vec3 want = point.value;
        switch (c.channel) {
        case Channel::Scale:
            eng::test::expectNear(o.localScale, want);
            break;
        case Channel::Turn:
            for (int a = 0; a < 3; ++a)
                EXPECT_NEAR(turnBetween(axisOf(want, a), axisOf(o.localEuler, a)), 0, 1e-2f)
                    << "axis " << a;
            break;
        case Channel::Position:
            eng::test::expectNear(o.localPosition(), want);
            break;
        }
    }
    EXPECT_EQ(o.get<Tweener>()->count(), 1u); // endless: still the one tween
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

INSTANTIATE_TEST_SUITE_P(
    Effect, EffectPresetMotion,
    ::testing::Values(MotionCase{"Scale",
                                 iTweenActionType::SCALE,
                                 Channel::Scale,
                                 {{3, {1.483375f, 0.9893125f, 0.74109375f}},
                                  {15, {1.171875f, 0.7890625f, 0.57421875f}},
                                  {30, {0.1f, 0.1f, 0}},
                                  {45, {1.171875f, 0.7890625f, 0.57421875f}}, // on the way back
                                  {57, {1.483375f, 0.9893125f, 0.74109375f}},
                                  {60, {1.5f, 1, 0.75f}},
                                  {75, {1.171875f, 0.7890625f, 0.57421875f}}}},
                      MotionCase{"Rotate",
                                 iTweenActionType::ROTATE,
                                 Channel::Turn,
                                 {{9, {10, 20, 18.75f}},
                                  {18, {10, 20, -15}},
                                  {27, {10, 20, -48.75f}},
                                  {36, {10, 20, -60}},
                                  {45, {10, 20, -48.75f}}, // on the way back
                                  {54, {10, 20, -15}},
                                  {72, {10, 20, 30}},
                                  {81, {10, 20, 18.75f}}}},
                      MotionCase{"Rotate360",
                                 iTweenActionType::ROTATE360,
                                 Channel::Turn,
                                 {{10, {130, 140, -90}},
                                  {15, {190, 200, -150}},
                                  {30, {10, 20, 30}},
                                  {90, {10, 20, 30}},
                                  {100, {130, 140, -90}}}},
                      MotionCase{"Rotate360FlipY",
                                 iTweenActionType::ROTATE360FLIPY,
                                 Channel::Turn,
                                 {{12, {10, -70, 30}},
                                  {24, {10, -160, 30}},
                                  {36, {10, 110, 30}},
                                  {48, {10, 20, 30}},
                                  {60, {10, -70, 30}}}},
                      MotionCase{"Punch",
                                 iTweenActionType::PUNCH,
                                 Channel::Position,
                                 {{3, {2.1530931f, -0.8469069f, 0.5f}},
                                  {6, {2.1082532f, -0.8917468f, 0.5f}},
                                  {9, {2, -1, 0.5f}},
                                  {12, {1.9458734f, -1.0541266f, 0.5f}},
                                  {60, {2, -1, 0.5f}},
                                  {63, {2.1530931f, -0.8469069f, 0.5f}}}},
                      MotionCase{"ScaleSize",
                                 iTweenActionType::SCALESIZE,
                                 Channel::Scale,
                                 {{3, {1.4893125f, 0.99525f, 0.74109375f}},
                                  {15, {1.2890625f, 0.90625f, 0.57421875f}},
                                  {30, {0.6f, 0.6f, 0}},
                                  {45, {1.2890625f, 0.90625f, 0.57421875f}},
                                  {60, {1.5f, 1, 0.75f}}}}),
    [](const auto& info) { return std::string(info.param.label); });

// The shake is random, so it is checked by its bounds: up to 1 on every axis, fading to rest
// at the end of each 1 s pass, then (ping-pong) growing again on the way back.
TEST_F(EffectActions, ShakeStaysWithinItsFadingAmountAndRestsEverySecond) {
    const Vec3 start{2, -1, 0.5f};
    Object& o = element(iTweenActionType::SHAKE);
    o.setLocalPosition(start);
    frames(1);
    Vec3 largest{};
    for (int f = 1; f <= 240; ++f) {
        frames(1);
        // The bound falls from 1 to 0 over frames 0 … 60 and climbs back over 60 … 120.
        const float bound = std::abs(static_cast<float>(f % 120) - 60) / 60;
        Vec3 d = o.localPosition() - start;
        for (int a = 0; a < 3; ++a) {
            float off = std::abs(axisOf(d, a));
            ASSERT_LE(off, bound + 1e-4f) << "frame " << f << " axis " << a;
            if (bound > 0.75f) {
                float& l = a == 0 ? largest.x : a == 1 ? largest.y : largest.z;
                l = std::max(l, off);
            }
        }
        if (f % 60 == 0 && (f / 60) % 2 == 1) {
            EXPECT_LT(length(d), 1e-4f) << "frame " << f; // at rest after 1 s, 3 s
        }
    }
    EXPECT_GT(largest.x, 0.5f);
    EXPECT_GT(largest.y, 0.5f);
    EXPECT_GT(largest.z, 0.5f);
    EXPECT_EQ(o.localScale, kShown);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(EffectActions, ScaleShrinksTowardATenthAndGrowsBackEveryHalfSecond) {
    Object& o = element(iTweenActionType::SCALE, kShown);
    frames(1);
    for (int half = 1; half <= 20; ++half) {
        frames(30);
        SCOPED_TRACE("after " + std::to_string(half) + " half seconds");
        Vec3 want = half % 2 ? Vec3{0.1f, 0.1f, 0} : kShown;
        EXPECT_NEAR(o.localScale.x, want.x, 1e-4f);
        EXPECT_NEAR(o.localScale.y, want.y, 1e-4f);
        EXPECT_NEAR(o.localScale.z, want.z, 1e-4f);
    }
}

struct SpinCase {
    const char* label;
    iTweenActionType type;
    int framesPerPass;
    Vec3 degreesPerFrame;
};

void PrintTo(const SpinCase& c, std::ostream* os) {
    *os << c.label;
}

class EffectSpin : public EffectActions, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(EffectSpin, IsBackAtItsStartOrientationEachPassWithNoJump) {
    const SpinCase& c = GetParam();
    const Vec3 start{10, 20, 30};
    Object& o = element(c.type);
    o.localEuler = start;
    frames(1);
    Vec3 previous = start;
    for (int f = 1; f <= c.framesPerPass * 4; ++f) {
        frames(1);
        for (int a = 0; a < 3; ++a) {
            ASSERT_NEAR(turnBetween(axisOf(previous, a), axisOf(o.localEuler, a)),
                        axisOf(c.degreesPerFrame, a), 1e-2f)
                << "frame " << f << " axis " << a;
            if (f % c.framesPerPass == 0) {
                ASSERT_NEAR(turnBetween(axisOf(start, a), axisOf(o.localEuler, a)), 0, 1e-2f)
                    << "end of pass " << f / c.framesPerPass << " axis " << a;
            }
        }
        previous = o.localEuler;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Effect, EffectSpin,
    ::testing::Values(
        // Three turns per axis in 1.5 s, z the other way round.
        SpinCase{"Rotate360", iTweenActionType::ROTATE360, 90, {12, 12, -12}},
        // One turn backward about y in 0.8 s.
        SpinCase{"Rotate360FlipY", iTweenActionType::ROTATE360FLIPY, 48, {0, -7.5f, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

// --- blinks --------------------------------------------------------------------------------

struct ScaleChange {
    double at; // seconds since the first frame
    Vec3 scale;
};

class EffectBlink : public EffectActions {
  protected:
    // Steps the world until `seconds` after the first frame and notes every change of the
    // scale of each object.
    std::vector<std::vector<ScaleChange>> watch(const std::vector<const Object*>& objects,
                                                double seconds) {
        std::vector<std::vector<ScaleChange>> changes(objects.size());
        std::vector<Vec3> last;
        for (const Object* o : objects)
            last.push_back(o->localScale);
        while (sinceFirstFrame() < seconds) {
            frames(1);
            for (std::size_t i = 0; i < objects.size(); ++i) {
                Vec3 now = objects[i]->localScale;
                if (now != last[i]) changes[i].push_back({sinceFirstFrame(), now});
                last[i] = now;
            }
        }
        return changes;
    }
    std::vector<ScaleChange> watch(const Object& o, double seconds) {
        return watch(std::vector<const Object*>{&o}, seconds).front();
    }
};

// A step of a blink: after `wait` seconds the scale becomes `scale`; a wait of kPause is the
// hidden pause, 2 or 3 s drawn from the game's random source.
constexpr double kPause = -1;

struct BlinkStep {
    double wait;
    Vec3 scale;
};

struct BlinkCase {
    const char* label;
    iTweenActionType type;
    Vec3 authored;
    std::vector<BlinkStep> steps;
};

void PrintTo(const BlinkCase& c, std::ostream* os) {
    *os << c.label;
}

class EffectBlinkSteps : public EffectBlink, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(EffectBlinkSteps, SwitchesAtOnceOnItsTimers) {
    const BlinkCase& c = GetParam();
    Random draws = services.random; // the same sequence the pauses will take
    Object& o = element(c.type, c.authored);
    std::vector<double> expectedAt;
    double at = 0;
    for (const BlinkStep& s : c.steps) {
        at += s.wait == kPause ? draws.range(2, 4) : s.wait;
        expectedAt.push_back(at);
    }
    // Watch a little past the last step; the next one is at least 0.1 s later.
    std::vector<ScaleChange> changes = watch(o, at + 0.05);
    ASSERT_EQ(changes.size(), c.steps.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_NEAR(changes[i].at, expectedAt[i], 1e-6) << "step " << i;
        EXPECT_EQ(changes[i].scale, c.steps[i].scale) << "step " << i;
    }
    EXPECT_EQ(o.get<Tweener>()->count(), 1u); // one timer armed at a time
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

INSTANTIATE_TEST_SUITE_P(
    Effect, EffectBlinkSteps,
    ::testing::Values(
        BlinkCase{"BlinkEyeFromShown",
                  iTweenActionType::BLINKEYE,
                  kShown,
                  {{0.1, kHidden},
                   {kPause, kShown},
                   {0.1, kHidden},
                   {kPause, kShown},
                   {0.1, kHidden},
                   {kPause, kShown}}},
        BlinkCase{"BlinkEyeFromHidden",
                  iTweenActionType::BLINKEYE,
                  kHidden,
                  {{0.1, kShown}, {0.1, kHidden}, {kPause, kShown}, {0.1, kHidden}}},
        // Only x tells whether it is hidden.
        BlinkCase{"BlinkEyeFromFlatX",
                  iTweenActionType::BLINKEYE,
                  {0, 1, 1},
                  {{0.1, kShown}, {0.1, kHidden}, {kPause, kShown}}},
        // The first step hides it; it comes back at full size, not at its authored half.
        BlinkCase{"BlinkFromHalfSize",
                  iTweenActionType::BLINK,
                  {0.5f, 0.5f, 0.5f},
                  {{0.2, kHidden},
                   {0.2, kShown},
                   {0.2, kHidden},
                   {0.2, kShown},
                   {0.2, kHidden},
                   {0.2, kShown}}},
        BlinkCase{
            "BlinkFromFlatX", iTweenActionType::BLINK, {0, 1, 1}, {{0.2, kShown}, {0.2, kHidden}}},
        BlinkCase{"BlinkFromFlatYZ",
                  iTweenActionType::BLINK,
                  {1, 0, 0},
                  {{0.2, kHidden}, {0.2, kShown}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EffectBlink, BlinkEyePausesTwoOrThreeSecondsFreshEachTime) {
    Object& o = element(iTweenActionType::BLINKEYE);
    std::vector<ScaleChange> changes = watch(o, 120);
    ASSERT_GE(changes.size(), 40u);
    int twos = 0, threes = 0;
    for (std::size_t i = 1; i < changes.size(); ++i) {
        double gap = changes[i].at - changes[i - 1].at;
        if (changes[i - 1].scale == kHidden) {
            ASSERT_EQ(changes[i].scale, kShown) << "change " << i;
            bool two = std::abs(gap - 2) < 1e-6, three = std::abs(gap - 3) < 1e-6;
            EXPECT_TRUE(two || three) << "hidden for " << gap << " s at change " << i;
            twos += two;
            threes += three;
        } else {
            ASSERT_EQ(changes[i].scale, kHidden) << "change " << i;
            EXPECT_NEAR(gap, 0.1, 1e-6) << "change " << i;
        }
    }
    EXPECT_GT(twos, 3);
    EXPECT_GT(threes, 3);
}

// --- pause, resume and stop over a subtree -------------------------------------------------

class EffectControl : public EffectBlink {
  protected:
    Object& shelf = world.create("Shelf");
    Object& lamp = element(iTweenActionType::BLINK, kShown, &shelf, "Lamp");
    Object& eye = element(iTweenActionType::BLINKEYE, kShown, &lamp, "Eye");
    Object& wheel = element(iTweenActionType::ROTATE360FLIPY, kShown, &shelf, "Wheel");
    Object& sign = element(iTweenActionType::BLINK, kShown, nullptr, "Sign");
};

TEST_F(EffectControl, PauseHoldsTheBlinkTimersAndResumeLetsThemRunOn) {
    frames(4); // 0.05 s into the first timers
    ActionManager::PauseAllInScene(shelf);
    const Vec3 wheelAt = wheel.localEuler;
    std::vector<ScaleChange> signChanges = watch(sign, 1.05);
    EXPECT_EQ(lamp.localScale, kShown);
    EXPECT_EQ(eye.localScale, kShown);
    EXPECT_EQ(wheel.localEuler, wheelAt);
    EXPECT_EQ(signChanges.size(), 5u); // outside the shelf: blinked at 0.2, 0.4, … 1.0 s

    ActionManager::ResumeAllInScene(shelf);
    auto changes = watch({&eye, &lamp}, 1.25);
    ASSERT_FALSE(changes[0].empty());
    EXPECT_NEAR(changes[0][0].at, 1.1, 1e-6); // the eye's 0.1 s timer, held for 1 s
    EXPECT_EQ(changes[0][0].scale, kHidden);
    ASSERT_EQ(changes[1].size(), 1u);
    EXPECT_NEAR(changes[1][0].at, 1.2, 1e-6); // the lamp's 0.2 s timer, held for 1 s
    EXPECT_EQ(changes[1][0].scale, kHidden);
    EXPECT_NE(wheel.localEuler, wheelAt);
}

TEST_F(EffectControl, StopEndsEveryMotionBelowForGood) {
    frames(9); // 0.13 s: the eye has just hidden, the lamp is still shown
    ASSERT_EQ(eye.localScale, kHidden);
    ActionManager::StopAllInScene(shelf);
    const Vec3 wheelAt = wheel.localEuler;
    ActionManager::ResumeAllInScene(shelf); // nothing left to resume
    std::vector<ScaleChange> signChanges = watch(sign, 9.9);
    EXPECT_EQ(lamp.localScale, kShown);
    EXPECT_EQ(eye.localScale, kHidden);
    EXPECT_EQ(wheel.localEuler, wheelAt);
    for (Object* o : {&shelf, &lamp, &eye, &wheel})
        if (Tweener* t = o->get<Tweener>()) {
            EXPECT_EQ(t->count(), 0u) << o->name;
        }
    EXPECT_EQ(signChanges.size(), 49u); // every 0.2 s until 9.8 s
}

// --- authored in content -------------------------------------------------------------------

class EffectContent : public EffectActions {
  protected:
    EffectContent() {
        registerEngineComponents(registry);
        registerComponents(registry);
        source.files = {
            {"game.json", R"({"boot": "scenes/boot.json", "templates": []})"},
            {"pictures/atlas.json", R"({"image": "atlas.png", "pictures": {}})"},
            {"pictures/atlas.png", pngHeaderBytes(256, 256)},
            {"sounds/sounds.json", R"({})"},
        };
    }
    LoadResult load(const std::string& actionType) {
        source.files["scenes/boot.json"] =
            R"({"name": "Boot", "children": [{"name": "Lamp", "components": [
                {"type": "ActionManager", "actionType": )" +
            actionType + "}]}]}";
        return loadContent(source, world, registry);
    }
    std::string joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines)
            out += "\n  " + l;
        return out;
    }

    ComponentRegistry registry;
    MemorySource source;
};

TEST_F(EffectContent, ActionTypeIsNamedAndTheNamedMotionRuns) {
    LoadResult r = load(R"("BLINK")");
    ASSERT_TRUE(r.ok) << joined(r.problems);
    world.loadScene(*r.boot);
    Object* lamp = world.roots().empty() ? nullptr : world.roots().back();
    ASSERT_NE(lamp, nullptr);
    ASSERT_EQ(lamp->name, "Lamp");
    ASSERT_NE(lamp->get<ActionManager>(), nullptr);
    EXPECT_EQ(lamp->get<ActionManager>()->actionType, iTweenActionType::BLINK);
    frames(13); // 0.2 s after its first frame
    EXPECT_EQ(lamp->localScale, kHidden);
}

TEST_F(EffectContent, EveryActionTypeHasItsNameAndAnUnknownOneIsRefused) {
    struct Named {
        const char* name;
        iTweenActionType type;
    };
    const Named names[] = {
        {"SCALE", iTweenActionType::SCALE},
        {"ROTATE", iTweenActionType::ROTATE},
        {"BLINKEYE", iTweenActionType::BLINKEYE},
        {"ROTATE360", iTweenActionType::ROTATE360},
        {"ROTATE360FLIPY", iTweenActionType::ROTATE360FLIPY},
        {"SHAKE", iTweenActionType::SHAKE},
        {"PUNCH", iTweenActionType::PUNCH},
        {"BLINK", iTweenActionType::BLINK},
        {"SCALESIZE", iTweenActionType::SCALESIZE},
    };
    EXPECT_EQ(std::size(names), kActionTypeNames.size());
    for (const Named& n : names) {
        LoadResult r = load("\"" + std::string(n.name) + "\"");
        ASSERT_TRUE(r.ok) << n.name << joined(r.problems);
        Object* lamp = r.boot->find("Lamp");
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->get<ActionManager>()->actionType, n.type) << n.name;
        world.remove(*r.boot);
        frames(1);
    }
    LoadResult bad = load(R"("WOBBLE")");
    EXPECT_FALSE(bad.ok);
    ASSERT_EQ(bad.problems.size(), 1u) << joined(bad.problems);
    EXPECT_NE(bad.problems[0].find("WOBBLE"), std::string::npos) << bad.problems[0];
    EXPECT_NE(bad.problems[0].find("SCALESIZE"), std::string::npos) << bad.problems[0];
}

} // namespace

namespace {

// A punch or shake moves a UI element on a canvas (in canvas pixels, 72 to a world unit) as far
// across the screen as it moves an object of the scene.
class EffectOnCanvas : public EffectActions {
  protected:
    Object& onCanvas(iTweenActionType type) {
        Object& canvas = world.create("Canvas");
        canvas.localScale = {1.0f / 72, 1.0f / 72, 1};
        Object& button = element(type, kShown, &canvas, "Button");
        RectLayout r;
        r.sizeDelta = {100, 100};
        button.setRect(r);
        return button;
    }
};

TEST_F(EffectOnCanvas, APunchJoltsAButtonAsFarAsASprite) {
    Object& sprite = element(iTweenActionType::PUNCH);
    Object& button = onCanvas(iTweenActionType::PUNCH);
    const Vec3 spriteAt = sprite.worldPosition(), buttonAt = button.worldPosition();
    float peak = 0;
    for (int f = 0; f < 60; ++f) {
        frames(1);
        Vec3 s = sprite.worldPosition() - spriteAt, b = button.worldPosition() - buttonAt;
        EXPECT_NEAR(b.x, s.x, 1e-3f) << "frame " << f;
        EXPECT_NEAR(b.y, s.y, 1e-3f) << "frame " << f;
        peak = std::max(peak, b.x);
    }
    EXPECT_GT(peak * 72, 8.0f); // canvas pixels: plain to see, not a fraction of one
}

TEST_F(EffectOnCanvas, AShakeMovesAButtonByUpToAWorldUnit) {
    Object& button = onCanvas(iTweenActionType::SHAKE);
    const Vec3 at = button.worldPosition();
    float largest = 0;
    for (int f = 0; f < 30; ++f) {
        frames(1);
        Vec3 d = button.worldPosition() - at;
        ASSERT_LE(std::abs(d.x), 1 + 1e-3f);
        largest = std::max(largest, std::abs(d.x));
    }
    EXPECT_GT(largest, 0.3f);
}

} // namespace
