// Tweens running in a world: motions, loops, completion calls by name, pause, resume and stop
// over a subtree, and tweens ending with their object.
#include "engine/core/world.hpp"
#include "engine/tween/tween_api.hpp"
#include "engine/tween/tweener.hpp"
#include "engine/ui/image.hpp"
#include "tests/support/stepped_world.hpp"
#include "tests/support/vec_checks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Receives completion calls and notes when they came.
struct Bell : ComponentOf<Bell> {
    static constexpr const char* kTypeName = "Bell";
    // Lists the methods a completion can call by name; a name not added here, such as "wobble",
    // cannot be reached. The table is built once, on first use.
    static const MethodTable& methodTable() {
        static const MethodTable t =
            MethodTable().add("ding", &Bell::ding).add("blink", &Bell::blink);
        return t;
    }
    std::vector<double> dings;
    std::vector<float> params;
    std::vector<double> blinks;

    // The parameters are not an argument but are read through tweenCompletionParams while the call
    // runs. Both pointers are checked, so a ding without a number adds to dings but not to params.
    void ding() {
        dings.push_back(world().time());
        if (const TweenValue* p = tweenCompletionParams())
            if (const float* f = p->as<float>()) params.push_back(*f);
    }
    // Shows or hides the object, then arms the next quarter-second timer.
    void blink() {
        blinks.push_back(world().time());
        // Scale 0 stands for hidden and 1 for shown. An object starting at 1 is therefore hidden
        // after an odd number of blinks and shown after an even one.
        float s = object().localScale.x == 0 ? 1.0f : 0.0f;
        object().localScale = {s, s, 1};
        // With no scale key the tween moves nothing, so it does not disturb the scale just set.
        scaleTo(object(), TweenArgs().set("time", 0.25f).set("oncomplete", "blink"));
    }
};

// Has no methods to call, so a completion has to look past it to the next component.
struct Silent : ComponentOf<Silent> {
    static constexpr const char* kTypeName = "Silent";
};

// Moves its object under another root during its update, so the frame visits the object again.
struct Relocator : ComponentOf<Relocator> {
    static constexpr const char* kTypeName = "Relocator";
    Object* to = nullptr;
    void update() override {
        // The parent check makes the move happen once; later updates find the object already in
        // place.
        if (to && object().parent() != to) world().setParent(object(), to);
    }
};

using TweenWorld = eng::test::SteppedWorld;
using eng::test::axisOf;
using eng::test::expectNear;
using eng::test::kFrame;
using eng::test::turnBetween;

// --- scale ---------------------------------------------------------------------------------

class TweenScalePingPong : public TweenWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(TweenScalePingPong, ReachesTheTargetEachHalfSecondAndComesBackEndlessly) {
    Object& icon = world.create("Icon");
    icon.localScale = {1, 1, 1};
    scaleTo(icon, TweenArgs()
                      .set("Scale", Vec3{2, 1.5f, 1})
                      .set("Time", 0.5f)
                      .set("EaseType", GetParam())
                      .set("LoopType", "pingPong"));
    for (int pass = 1; pass <= 20; ++pass) {
        // At 60 frames a second, 30 frames are one pass of 0.5 seconds, so odd passes end on the
        // target and even ones at the start, whatever the curve does between. Twenty passes would
        // show an error that builds up at the turns.
        frames(30);
        SCOPED_TRACE("after " + std::to_string(pass) + " half seconds");
        expectNear(icon.localScale, pass % 2 ? Vec3{2, 1.5f, 1} : Vec3{1, 1, 1});
    }
    EXPECT_TRUE(log.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenScalePingPong,
                         ::testing::Values("linear", "easeInOutSine", "easeOutBounce", "spring"));

TEST_F(TweenWorld, TweenScaleTracesTheEaseForwardThenBackward) {
    Object& icon = world.create("Icon");
    scaleTo(icon, TweenArgs()
                      .set("scale", Vec3{3, 3, 3})
                      .set("time", 1)
                      .set("easetype", EaseType::InQuad)
                      .set("looptype", LoopType::PingPong));
    frames(30); // forward, half way: 1 + 2 * 0.25
    expectNear(icon.localScale, {1.5f, 1.5f, 1.5f});
    // Frame 90 lies half way through the way back, which retraces the curve. Easing afresh from 3
    // to 1 would give 3 - 2 * 0.25 = 2.5 here instead.
    frames(60); // backward, half way
    expectNear(icon.localScale, {1.5f, 1.5f, 1.5f});
    frames(15); // backward, three quarters: 1 + 2 * 0.0625
    expectNear(icon.localScale, {1.125f, 1.125f, 1.125f});
}

TEST_F(TweenWorld, TweenScaleWithoutLoopStopsOnTheTarget) {
    Object& icon = world.create("Icon");
    scaleTo(icon, TweenArgs().set("scale", Vec3{0.5f, 0.5f, 1}).set("time", 0.5f));
    frames(29);
    // Still on its way one frame before the end; with the exact match on frame 30 this pins the
    // length of the tween.
    EXPECT_NE(icon.localScale.x, 0.5f);
    frames(1);
    EXPECT_EQ(icon.localScale, (Vec3{0.5f, 0.5f, 1}));
    // The finished tween is gone from the list, but the Tweener component stays on the object.
    EXPECT_EQ(icon.get<Tweener>()->count(), 0u);
    frames(30);
    EXPECT_EQ(icon.localScale, (Vec3{0.5f, 0.5f, 1}));
}

// --- rotate --------------------------------------------------------------------------------

struct RotateCase {
    const char* label;
    // In whole turns, not degrees; the sign gives the direction.
    Vec3 turns;
    float time;
    int axis; // the axis that turns: 0 x, 1 y, 2 z
};

void PrintTo(const RotateCase& c, std::ostream* os) {
    *os << c.label;
}

class TweenRotateLoop : public TweenWorld, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(TweenRotateLoop, ComesBackToTheStartEachPassWithNoJump) {
    const RotateCase& c = GetParam();
    Object& wheel = world.create("Wheel");
    const Vec3 start{10, 20, 30};
    wheel.localEuler = start;
    rotateBy(wheel, TweenArgs()
                        .set("amount", c.turns)
                        .set("time", c.time)
                        .set("easetype", "linear")
                        .set("looptype", "loop"));
    auto angle = [&](Vec3 e) { return axisOf(e, c.axis); };
    const float turns = angle(c.turns);
    const int framesPerPass = static_cast<int>(std::lround(c.time * 60));
    // For SpinTwiceBackward this is 360 * -2 / 30 = -24 degrees a frame, for Flip 360 / 15 = 24.
    const float stepDegrees = 360.0f * turns / static_cast<float>(framesPerPass);
    float previous = angle(start);
    for (int f = 1; f <= framesPerPass * 5; ++f) {
        frames(1);
        float now = angle(wheel.localEuler);
        // Each frame turns by the same step, also across the end of a pass ...
        ASSERT_NEAR(turnBetween(previous, now), stepDegrees, 1e-2f) << "frame " << f;
        // ... the orientation is where the pass has got to (the start again at its end) ...
        float expected = angle(start) + stepDegrees * static_cast<float>(f % framesPerPass);
        // The two angles may lie a full turn apart and still be the same orientation, as at the
        // end of a pass, so they are compared through turnBetween and not subtracted.
        ASSERT_NEAR(turnBetween(expected, now), 0.0f, 1e-2f) << "frame " << f;
        // ... and the angle never runs away.
        ASSERT_LE(std::abs(now - angle(start)), 360.0f * std::abs(turns) + 1e-3f) << "frame " << f;
        previous = now;
    }
    for (int a = 0; a < 3; ++a) { // only the turning axis moved
        if (a != c.axis) {
            EXPECT_EQ(axisOf(wheel.localEuler, a), axisOf(start, a)) << "axis " << a;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenRotateLoop,
                         ::testing::Values(RotateCase{"SpinOnce", {0, 0, 1}, 1.0f, 2},
                                           RotateCase{"SpinTwiceBackward", {0, 0, -2}, 0.5f, 2},
                                           RotateCase{"Flip", {0, 1, 0}, 0.25f, 1},
                                           RotateCase{"Tumble", {1, 0, 0}, 2.0f, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TweenWorld, TweenRotateIsRelativeToTheRotationAtItsStart) {
    Object& sign = world.create("Sign");
    sign.localEuler = {0, 0, 45};
    rotateBy(sign,
             TweenArgs().set("amount", Vec3{0, 0, 0.25f}).set("time", 0.5f).set("delay", 0.5f));
    frames(15);
    sign.localEuler = {0, 0, 60}; // moved during the delay: the turn starts from here
    // The first 15 of these frames finish the delay and the other 30 make the quarter turn, from
    // 60 to 60 + 90 = 150. A start taken when rotateBy was called would end at 135.
    frames(45);
    EXPECT_NEAR(sign.localEuler.z, 150.0f, 1e-3f);
}

// --- shake and punch -----------------------------------------------------------------------

TEST_F(TweenWorld, TweenShakeStaysWithinTheAmountFadesAndEndsOnTheStart) {
    Object& box = world.create("Box");
    const Vec3 start{1, 2, 3};
    const Vec3 amount{0.5f, 0.2f, 0};
    box.setLocalPosition(start);
    shakePosition(box, TweenArgs().set("amount", amount).set("time", 1));
    float largestEarly = 0, largestLate = 0;
    // Stops at frame 59, while the shake is still running; the 60th frame, run after the loop, has
    // to land exactly on the start.
    for (int f = 1; f < 60; ++f) {
        frames(1);
        Vec3 d = box.localPosition() - start;
        ASSERT_LE(std::abs(d.x), amount.x) << "frame " << f;
        ASSERT_LE(std::abs(d.y), amount.y) << "frame " << f;
        // An amount of 0 must give no movement on that axis, so this is exact and not a bound.
        ASSERT_EQ(d.z, 0.0f);
        // Frames 1 to 14 feed the early maximum and 46 to 59 the late one; the condition below
        // skips those between.
        float& largest = f < 15 ? largestEarly : largestLate;
        if (f < 15 || f > 45) largest = std::max(largest, std::abs(d.x));
    }
    EXPECT_GT(largestEarly, 0.25f);       // it does shake
    // With a fade in a straight line, frame 46 has 14/60 of the amount left, about 0.117, which is
    // under the 0.125 allowed.
    EXPECT_LE(largestLate, 0.5f * 0.25f); // and fades out
    frames(1);
    EXPECT_EQ(box.localPosition(), start);
}

TEST_F(TweenWorld, TweenShakeLoopSettlesTowardTheStartEveryPass) {
    Object& box = world.create("Box");
    const Vec3 start{-1, 0.5f, 0};
    box.setLocalPosition(start);
    shakePosition(
        box,
        TweenArgs().set("amount", Vec3{0.3f, 0.3f, 0}).set("time", 0.5f).set("looptype", "loop"));
    // Passes follow each other with no pause, so the last frame of each pass before its end
    // (the 29th of 30) is where the shake has faded to a thirtieth and is about to settle.
    for (int f = 1; f <= 30 * 6; ++f) {
        frames(1);
        Vec3 d = box.localPosition() - start;
        float offset = std::max(std::abs(d.x), std::abs(d.y));
        ASSERT_LE(offset, 0.3f) << "frame " << f;
        if (f % 30 == 29) {
            EXPECT_LE(offset, 0.3f / 30 + 1e-4f) << "frame " << f;
        }
    }
}

class TweenPunch : public TweenWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(TweenPunch, JoltsAlongThePunchCurveWhateverTheEaseAndSpringsBack) {
    Object& button = world.create("Button");
    const Vec3 start{2, -1, 0};
    const Vec3 amount{0.4f, -0.2f, 0};
    button.setLocalPosition(start);
    punchPosition(button,
                  TweenArgs().set("amount", amount).set("time", 0.5f).set("easetype", GetParam()));
    float farthest = 0;
    for (int f = 1; f < 30; ++f) {
        frames(1);
        // The expected curve is Punch for every parameter, so the easetype in the table must have
        // no effect. At frame 3 the time is 0.1 and the curve 0.433, which puts x at 2 + 0.4 *
        // 0.433 = 2.173.
        float k = ease(EaseType::Punch, static_cast<float>(f) / 30.0f);
        expectNear(button.localPosition(), start + amount * k, 1e-3f);
        farthest = std::max(farthest, std::abs(button.localPosition().x - start.x));
    }
    EXPECT_GT(farthest, 0.5f * amount.x);
    frames(1);
    EXPECT_EQ(button.localPosition(), start);
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenPunch, ::testing::Values("linear", "easeInBounce", "punch"));

// A UI object's position is its anchored position; the position tweens move it the same way.
TEST_F(TweenWorld, TweenPunchMovesALaidOutObjectAndPutsItBack) {
    Object& canvas = world.create("Canvas");
    canvas.setRect({});
    Object& label = world.create("Label", &canvas);
    RectLayout r;
    r.anchoredPosition = {40, 25};
    label.setRect(r);
    punchPosition(label, TweenArgs().set("amount", Vec3{10, 0, 0}).set("time", 0.5f));
    // Three frames are a tenth of the punch, where the curve is at 0.433, so x should be near 40 +
    // 10 * 0.433 = 44.33.
    frames(3);
    EXPECT_GT(label.anchoredPosition().x, 41.0f);
    frames(27);
    EXPECT_EQ(label.anchoredPosition(), (Vec2{40, 25}));
}

// Gentle motion: a punch, a shake, a turn and a looping pulse move nothing and dim the picture
// a little and back instead; a blink's show-and-hide scale steps and timers are left as they are.
TEST_F(TweenWorld, WithReducedMotionMovesBecomeSoftFadesAndBlinksStay) {
    world.setReducedMotion(true);
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*start)(Object&);
    };
    const Case moves[] = {
        {"punch",
         [](Object& o) {
             punchPosition(o, TweenArgs().set("amount", Vec3{1, 0, 0}).set("time", 0.5f));
         }},
        {"shake",
         [](Object& o) {
             shakePosition(o, TweenArgs().set("amount", Vec3{1, 0, 0}).set("time", 0.5f));
         }},
        {"turn",
         [](Object& o) {
             rotateBy(o, TweenArgs().set("amount", Vec3{0, 0, 1}).set("time", 0.5f));
         }},
        {"pulse",
         [](Object& o) {
             scaleTo(o, TweenArgs()
                            .set("scale", Vec3{1.2f, 1.2f, 1})
                            .set("time", 0.5f)
                            .set("looptype", "pingPong"));
         }},
    };
    for (const Case& c : moves) {
        SCOPED_TRACE(c.label);
        Object& o = world.create("Star");
        o.setLocalPosition({2, 1, 0});
        // The fade is read from the alpha of this image's colour, so the object needs one.
        Image& image = o.add<Image>();
        c.start(o);
        int faintest = 255;
        // Thirty frames cover the whole 0.5 seconds. Position, scale and rotation are checked in
        // each frame, since a move that came back by the end would otherwise pass unseen.
        for (int f = 0; f < 30; ++f) {
            frames(1);
            EXPECT_EQ(o.localPosition(), (Vec3{2, 1, 0}));
            EXPECT_EQ(o.localScale, (Vec3{1, 1, 1}));
            EXPECT_EQ(o.localEuler, (Vec3{0, 0, 0}));
            faintest = std::min<int>(faintest, image.color.a);
        }
        // The two bounds fix the depth of the dip: clearly below the full 255, yet far from
        // vanishing.
        EXPECT_LT(faintest, 200);
        EXPECT_GT(faintest, 150);
        world.remove(o);
        // Lets the removal take effect before the next case creates its own star.
        frames(1);
    }
    Object& blinking = world.create("Blinking");
    Bell& bell = blinking.add<Bell>();
    bell.blink();
    // The direct call hides the object at once; the timers it arms end at frames 15 and 30. That
    // makes three blinks, with the scale going 1, 0, 1, 0.
    frames(31);
    EXPECT_EQ(bell.blinks.size(), 3u);
    EXPECT_EQ(blinking.localScale.x, 0.0f); // shown, hidden, shown, hidden: it still blinks
}

// --- completion calls ----------------------------------------------------------------------

TEST_F(TweenWorld, TweenTimerCallsItsMethodAfterItsTimeAndChangesNothing) {
    Object& star = world.create("Star");
    star.localScale = {0.7f, 0.7f, 1};
    Bell& bell = star.add<Bell>();
    scaleTo(star, TweenArgs().set("time", 0.25f).set("delay", 0.25f).set("oncomplete", "ding"));
    // Delay and time add up to 0.5 seconds, or 30 frames, so frame 29 is the last one without a
    // call.
    frames(29);
    EXPECT_TRUE(bell.dings.empty());
    frames(1);
    ASSERT_EQ(bell.dings.size(), 1u);
    EXPECT_NEAR(bell.dings[0], 0.5, 1e-6);
    // Another second, to show that a finished timer does not call again.
    frames(60);
    EXPECT_EQ(bell.dings.size(), 1u);
    EXPECT_EQ(star.localScale, (Vec3{0.7f, 0.7f, 1}));
    EXPECT_TRUE(log.lines.empty());
}

// The first blink comes from the star's own timer, or from a timer on an object updated before
// the star in the frame; either way every timer armed in a completion runs from the next frame.
class TweenBlink : public TweenWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(TweenBlink, TimerReArmedByItsCompletionKeepsBlinkingEveryQuarterSecond) {
    const bool fromEarlierObject = GetParam();
    Object& conductor = world.create("Conductor");
    Object& star = world.create("Star");
    Bell& bell = star.add<Bell>();
    scaleTo(star, TweenArgs().set("time", 60)); // the star's tweens are already running
    TweenArgs firstTimer = TweenArgs().set("time", 0.25f).set("oncomplete", "blink");
    if (fromEarlierObject)
        scaleTo(conductor, firstTimer.set("oncompletetarget", star));
    else
        scaleTo(star, firstTimer);
    // Twelve quarter seconds of 15 frames each. If a timer armed in a completion also advanced in
    // that same frame, the gaps would shrink to 14 frames and the blinks would come ever earlier.
    frames(15 * 12);
    ASSERT_EQ(bell.blinks.size(), 12u);
    for (std::size_t i = 0; i < bell.blinks.size(); ++i)
        EXPECT_NEAR(bell.blinks[i], 0.25 * static_cast<double>(i + 1), 1e-6) << "blink " << i;
    EXPECT_EQ(star.localScale.x, 1.0f); // an even number of blinks: shown again
    // What remains is the 60 second timer and the blink timer armed last; the finished ones must
    // have been taken off the list.
    EXPECT_EQ(star.get<Tweener>()->count(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Tween, TweenBlink, ::testing::Bool());

TEST_F(TweenWorld, TweenLoopingTweensNeverComplete) {
    Object& star = world.create("Star");
    Bell& bell = star.add<Bell>();
    scaleTo(star, TweenArgs()
                      .set("scale", Vec3{2, 2, 2})
                      .set("time", 0.25f)
                      .set("looptype", "loop")
                      .set("oncomplete", "ding"));
    // Eight passes of 15 frames, so a call made at the end of a pass would show.
    frames(120);
    EXPECT_TRUE(bell.dings.empty());
}

TEST_F(TweenWorld, TweenCompletionGoesToTheFirstComponentOfItsTargetThatHasTheMethod) {
    Object& star = world.create("Star");
    Bell& own = star.add<Bell>();
    Object& panel = world.create("Panel");
    // The Silent component comes first, so the search must go on past it and then stop at the
    // first Bell. The star's own Bell is passed over because the tween names another target.
    panel.add<Silent>();
    Bell& first = panel.add<Bell>();
    Bell& second = panel.add<Bell>();
    scaleTo(star, TweenArgs()
                      .set("time", 0.1f)
                      .set("oncomplete", "ding")
                      .set("oncompletetarget", panel)
                      .set("oncompleteparams", 4.5f));
    frames(10);
    EXPECT_TRUE(own.dings.empty());
    EXPECT_EQ(first.dings.size(), 1u);
    EXPECT_EQ(first.params, std::vector<float>{4.5f});
    EXPECT_TRUE(second.dings.empty());
    // The parameters can be read only during the completion call; afterwards there are none.
    EXPECT_EQ(tweenCompletionParams(), nullptr);
}

TEST_F(TweenWorld, TweenCompletionWithoutSuchAMethodIsAnErrorLine) {
    Object& shelf = world.create("Shelf");
    Object& jar = world.create("Jar", &shelf);
    jar.add<Silent>();
    Bell& bell = jar.add<Bell>();
    // Both timers end in the same frame on the same object, and the failing one was started first,
    // so its error must not keep the second from calling.
    scaleTo(jar, TweenArgs().set("time", 0.1f).set("oncomplete", "wobble"));
    scaleTo(jar, TweenArgs().set("time", 0.1f).set("oncomplete", "ding"));
    frames(10);
    EXPECT_TRUE(log.has("error Shelf/Jar: Tweener.oncomplete: no method named wobble"))
        << (log.lines.empty() ? "" : log.lines.front());
    EXPECT_EQ(bell.dings.size(), 1u); // the other tween still made its call
}

TEST_F(TweenWorld, TweenCompletionWhoseTargetIsGoneIsAnErrorLine) {
    Object& jar = world.create("Jar");
    Object& lid = world.create("Lid");
    lid.add<Bell>();
    scaleTo(jar,
            TweenArgs().set("time", 0.5f).set("oncomplete", "ding").set("oncompletetarget", lid));
    // The tween belongs to the jar and runs on without the lid. The target is found missing when
    // the call is due, and the error line names the jar, the tween's owner.
    world.remove(lid);
    frames(30);
    EXPECT_TRUE(log.has("error Jar: Tweener.oncomplete: the target of ding is missing"));
}

TEST_F(TweenWorld, TweenTableProblemsAreWarningsAndTheTweenStillRuns) {
    Object& icon = world.create("Icon");
    scaleTo(icon,
            TweenArgs().set("scale", Vec3{2, 2, 2}).set("time", 0.5f).set("easetype", "bouncy"));
    // The warning is there before any frame has run, so the table is read in the scaleTo call
    // itself.
    EXPECT_TRUE(log.has("warning Icon: scaleTo: unknown ease \"bouncy\""));
    frames(30);
    EXPECT_EQ(icon.localScale, (Vec3{2, 2, 2}));
}

// --- once per frame ------------------------------------------------------------------------

TEST_F(TweenWorld, TweenAdvancesOncePerFrameEvenWhenItsObjectIsVisitedTwice) {
    Object& icon = world.create("Icon");
    Object& later = world.create("Later");
    scaleTo(icon, TweenArgs().set("scale", Vec3{2, 2, 2}).set("time", 1).set("easetype", "linear"));
    icon.add<Relocator>().to = &later;
    frames(1);
    ASSERT_EQ(icon.parent(), &later);
    // One step from 1 towards 2 is 1/60, giving 1.0167; a second step on the repeated visit would
    // give 1.0333.
    EXPECT_NEAR(icon.localScale.x, 1 + 1.0f / 60, 1e-5f);
    frames(29);
    EXPECT_NEAR(icon.localScale.x, 1.5f, 1e-4f);
}

// --- pause, resume, stop -------------------------------------------------------------------

class TweenControl : public TweenWorld {
  protected:
    // The four objects are members declared further down, but members are initialised before the
    // constructor body runs, so they exist here. The base class, which provides the world, is
    // built earlier still.
    TweenControl() {
        for (Object* o : {&parent, &child, &grandchild, &other}) {
            o->add<Bell>();
            scaleTo(*o, TweenArgs()
                            .set("scale", Vec3{2, 2, 2})
                            .set("time", 1)
                            .set("easetype", "linear")
                            .set("oncomplete", "ding"));
        }
    }
    static float scaleOf(const Object& o) { return o.localScale.x; }
    static std::size_t dings(const Object& o) { return o.get<Bell>()->dings.size(); }

    // The order of these declarations matters, because each child needs its parent to be
    // initialised first. The grandchild makes calls on a subtree reach deeper than direct
    // children, and other stands outside that subtree.
    Object& parent = world.create("Parent");
    Object& child = world.create("Child", &parent);
    Object& grandchild = world.create("Grandchild", &child);
    Object& other = world.create("Other");
};

TEST_F(TweenControl, TweenPauseHoldsTheWholeSubtreeUntilResumed) {
    frames(15);
    pauseAll(parent);
    // The paused objects stay at 15/60 of the way, 1.25, while the other one goes on to 45/60,
    // 1.75.
    frames(30);
    for (Object* o : {&parent, &child, &grandchild})
        EXPECT_NEAR(scaleOf(*o), 1.25f, 1e-4f) << o->name;
    EXPECT_NEAR(scaleOf(other), 1.75f, 1e-4f);
    resumeAll(parent);
    // With the 15 frames before the pause this makes 60 running frames, so the tweens finish now
    // only if the paused time was not counted.
    frames(45);
    for (Object* o : {&parent, &child, &grandchild}) {
        EXPECT_EQ(scaleOf(*o), 2.0f) << o->name;
        EXPECT_EQ(dings(*o), 1u) << o->name;
    }
}

TEST_F(TweenControl, TweenStopLeavesTheSubtreeWhereItIsWithNoCalls) {
    frames(30);
    // Stopping reaches downward only: the child and grandchild stay half way at 1.5 and never
    // ring, while the parent finishes as usual.
    stopAll(child);
    frames(60);
    for (Object* o : {&child, &grandchild}) {
        EXPECT_NEAR(scaleOf(*o), 1.5f, 1e-4f) << o->name;
        EXPECT_EQ(dings(*o), 0u) << o->name;
        EXPECT_EQ(o->get<Tweener>()->count(), 0u);
    }
    for (Object* o : {&parent, &other}) {
        EXPECT_EQ(scaleOf(*o), 2.0f) << o->name;
        EXPECT_EQ(dings(*o), 1u) << o->name;
    }
}

TEST_F(TweenControl, TweenStartedAfterAPauseRuns) {
    pauseAll(parent);
    scaleTo(child, TweenArgs().set("scale", Vec3{1, 3, 1}).set("time", 0.5f));
    frames(30);
    // Only y tells the new tween apart, since its x target equals the starting scale of 1. The
    // pause holds tweens that existed when pauseAll was called, not ones started later.
    EXPECT_EQ(child.localScale.y, 3.0f);
    EXPECT_EQ(scaleOf(parent), 1.0f);
}

TEST_F(TweenControl, TweenWaitsWhileItsObjectIsInactive) {
    frames(15);
    parent.setActive(false);
    frames(30);
    parent.setActive(true);
    frames(1);
    // Fifteen frames before and one after make 16/60; the 30 inactive frames do not count. The
    // grandchild was not switched off itself, its ancestor's state was enough.
    EXPECT_NEAR(scaleOf(grandchild), 1 + 16.0f / 60, 1e-4f);
}

TEST_F(TweenControl, TweensEndWithTheirObject) {
    // The other object's tween rings the child's bell; removing the other object ends it.
    scaleTo(other,
            TweenArgs().set("time", 0.5f).set("oncomplete", "ding").set("oncompletetarget", child));
    frames(10);
    // Taken before the removal, because the reference must not be used once the object is gone.
    const ObjectId gone = other.id();
    world.remove(other);
    world.remove(grandchild);
    frames(1);
    ASSERT_FALSE(world.alive(gone));
    frames(120);
    EXPECT_EQ(dings(child), 1u); // its own tween only
    EXPECT_EQ(dings(parent), 1u);
    // A tween that ends with its own object is no error, unlike a completion whose target is
    // missing, so nothing is logged for either removal.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// A removal asked for in a frame stops the object's tweens in that same frame.
TEST_F(TweenWorld, TweenOfAnObjectRemovedThisFrameMakesNoCall) {
    Object& jar = world.create("Jar");
    Object& lid = world.create("Lid");
    Bell& bell = lid.add<Bell>();
    scaleTo(jar,
            TweenArgs().set("time", 0.5f).set("oncomplete", "ding").set("oncompletetarget", lid));
    // The timer is due on frame 30, which is the very frame run after the removal is asked for.
    frames(29);
    world.remove(jar);
    frames(1);
    EXPECT_TRUE(bell.dings.empty());
}

} // namespace
