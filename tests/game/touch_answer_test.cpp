// Touches on things that are not controls: a TouchAnswer moves its thing (or, with reduced
// motion, fades it) with its small sound and puts it back exactly; the TouchRipple answers a
// touch nothing takes (a backdrop, a tap on a thing that drags) with a ring and a pat, and
// leaves controls and real drags alone.
#include "engine/audio/audio_source.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_system.hpp"
#include "game/effects/touch_answer.hpp"
#include "game/effects/touch_ripple.hpp"
#include "game/shell/sound_manager.hpp"
#include "tests/support/log_lines.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;
using namespace game;

namespace {

// A small world is built in the fixture and driven through pointer events pushed into its input,
// with time advancing in fixed frames. The fixture fills the services, loads Boot and then adds a
// screen with a backdrop; each test puts its own things on that screen. Results are read from two
// places: the labels of recorded sounds, and the state of the objects, meaning their placement and
// which rings are active. A pushed event is followed by a step, so the world can process it before
// the next one.
constexpr double kFrame = 1.0 / 60;

// Drags: the touch on it starts a drag handler, nothing more.
class Draggable : public ComponentOf<Draggable> {
  public:
    static constexpr const char* kTypeName = "Draggable";
    bool handlesDrag() const override { return true; }
    // Counts drags begun, not moves, so one gesture adds one however far it travels.
    void onBeginDrag() override { ++drags; }
    int drags = 0;
};

class TouchWorld : public ::testing::Test {
  protected:
    TouchWorld() {
        services.log = &log;
        services.audio = &audio;
        services.prefs = &prefs;
        Object& boot = world.create("Boot", nullptr, true);
        world.create("Main Camera", &boot).add<Camera>().isMain = true;
        Object& sound = world.create("SoundManager", &boot);
        sound.add<AudioSource>();
        SoundManager& sm = sound.add<SoundManager>();
        sm.giggle = "giggle";
        sm.pop = "pop";
        sm.pat = "pat";
        sm.tok = "tok";
        Object& ripples = world.create("TouchRipples", &boot);
        ripples.add<Canvas>().sortingOrder = 32000;
        ripples.add<TouchRipple>();
        // Two rings, so a test that taps three times has more touches than rings.
        for (int i = 0; i < 2; ++i) {
            Object& ring = world.create("Ring", &ripples);
            RectLayout r;
            r.sizeDelta = {40, 40};
            ring.setRect(r);
            ring.setActive(false);
            Image& image = ring.add<Image>();
            // A ring appears under the finger, so it must not be what the next touch hits.
            image.raycastTarget = false;
            image.color = {255, 160, 90, 0};
        }
        world.loadScene(boot);
        screen = &world.create("Screen");
        screen->add<Canvas>();
        // Fills the 1280 by 720 screen and has no Button, so a touch beside the other things still
        // lands on an image.
        backdrop = &box("Backdrop", {0, 0}, {1280, 720});
        step();
    }
    Object& box(const char* name, Vec2 pos, Vec2 size) {
        Object& o = world.create(name, screen);
        RectLayout r;
        r.sizeDelta = size;
        r.anchoredPosition = pos;
        o.setRect(r);
        o.add<Image>();
        return o;
    }
    // A thing that answers, centred at content pixel (640 + pos.x, 360 - pos.y).
    TouchAnswer& answering(TouchAnswer::Motion motion, Vec2 pos = {0, 0}) {
        Object& o = box("Thing", pos, {150, 150});
        Button& b = o.add<Button>();
        TouchAnswer& a = o.add<TouchAnswer>();
        a.motion = motion;
        a.sound = SoundManager::Answer::Giggle;
        // The click finds its target by object id and a name in text, which the compiler does not
        // check.
        b.onClick.push_back({o.id(), "TouchAnswer.Answer"});
        return a;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.step(kFrame);
    }
    // Press and release share one point, so there is no movement to count as a drag. A tap costs
    // two frames.
    void tap(Vec2 at) {
        world.input().pushPointer({PointerEvent::Kind::Down, at});
        step();
        world.input().pushPointer({PointerEvent::Kind::Up, at});
        step();
    }
    // A running total since the world was made, so a test compares it with an earlier count or
    // adds up its touches.
    std::size_t heard(std::string_view label) const { return audio.withLabel(label).size(); }
    int ringsShown() const {
        int n = 0;
        // Relies on TouchRipples being third among the roots, the same place it has under Boot
        // after the camera and the sound. An object created ahead of it would shift the index.
        for (const Object* ring : world.roots()[2]->children())
            n += ring->activeSelf();
        return n;
    }

    test::LogLines log;
    RecordingAudio audio;
    MemoryPreferences prefs;
    Services services;
    // Declared after the services and what they point to, so it is destroyed before them. The
    // pointers are filled in the constructor body, before the first object is created.
    World world{services};
    Object* screen = nullptr;
    Object* backdrop = nullptr;
};

struct Placement {
    Vec3 euler, scale, position;
    std::uint8_t alpha;
    bool operator==(const Placement&) const = default;
};

// The Image is dereferenced unchecked, so the object needs one, as those from box() have.
Placement placementOf(const Object& o) {
    return {o.localEuler, o.localScale, o.localPosition(), o.get<Image>()->color.a};
}

TEST_F(TouchWorld, EachMotionMovesItsThingWithItsSoundAndPutsItBackExactly) {
    using M = TouchAnswer::Motion;
    for (M motion : {M::Giggle, M::Wave, M::Bounce, M::Wobble, M::Squash, M::Pop}) {
        for (bool reduced : {false, true}) {
            // The last digit is 1 for reduced motion and 0 otherwise; the digits before it are the
            // motion's enum value.
            SCOPED_TRACE(static_cast<int>(motion) * 10 + reduced);
            world.setReducedMotion(reduced);
            TouchAnswer& a = answering(motion);
            Object& o = a.object();
            o.localEuler.z = 3; // it may stand turned a little by its authoring
            step();
            // Taken after the tilt, so a motion that ended at zero rotation instead of 3 would
            // fail the exact comparison.
            const Placement rest = placementOf(o);
            const std::size_t before = heard("giggle");
            tap({640, 360});
            EXPECT_EQ(heard("giggle"), before + 1);
            bool moved = false, faded = false;
            // Watches each frame for one second and remembers any change, since the last frame
            // alone should look like rest.
            for (int f = 0; f < 60; ++f) {
                step();
                const Placement now = placementOf(o);
                faded = faded || now.alpha < rest.alpha;
                moved = moved || now.euler != rest.euler || now.scale != rest.scale ||
                        now.position != rest.position;
            }
            EXPECT_EQ(moved, !reduced);
            EXPECT_EQ(faded, reduced);
            EXPECT_EQ(placementOf(o), rest);
            EXPECT_EQ(ringsShown(), 0) << "a thing that answers is not a backdrop";
            // The next round puts its thing on the same spot, so this one has to go first.
            world.remove(o);
            step(20);
        }
    }
}

TEST_F(TouchWorld, QuickTouchesStartTheMotionOverAndLeaveNoDrift) {
    TouchAnswer& a = answering(TouchAnswer::Motion::Giggle);
    Object& o = a.object();
    step();
    const Placement rest = placementOf(o);
    for (int i = 0; i < 5; ++i) {
        tap({640, 360});
        // With the tap's two frames, touches come seven frames apart, about 0.12 s.
        step(5);
    }
    EXPECT_EQ(heard("giggle"), 5u);
    step(60);
    const Placement after = placementOf(o);
    // A tolerance instead of exact equality: the point is that five restarts do not add up to a
    // visible offset.
    EXPECT_NEAR(after.euler.z, rest.euler.z, 1e-4);
    EXPECT_NEAR(after.scale.x, rest.scale.x, 1e-5);
    EXPECT_NEAR(after.scale.y, rest.scale.y, 1e-5);
}

TEST_F(TouchWorld, AThingHiddenMidMotionComesBackAtRest) {
    TouchAnswer& a = answering(TouchAnswer::Motion::Squash);
    Object& o = a.object();
    step();
    const Placement rest = placementOf(o);
    tap({640, 360});
    step(3);
    o.setActive(false);
    step();
    o.setActive(true);
    // Forty frames pass before the check, so it proves where the thing settles, not its first
    // frame back.
    step(40);
    EXPECT_EQ(placementOf(o), rest);
}

TEST_F(TouchWorld, ATouchNothingTakesGetsARingAndAPat) {
    tap({200, 150});
    EXPECT_EQ(heard("pat"), 1u);
    EXPECT_EQ(ringsShown(), 1);
    // The cast drops any part of a frame, so two extra steps carry the wait past the ring's end.
    step(static_cast<int>(TouchRipple::kSeconds / kFrame) + 2);
    EXPECT_EQ(ringsShown(), 0) << "the ring fades away";
    // Rings are reused in turn: more touches than rings still answer each one.
    for (int i = 0; i < 3; ++i)
        tap({200.0f + 100 * i, 150});
    // One pat from the first tap and three from the loop.
    EXPECT_EQ(heard("pat"), 4u);
}

TEST_F(TouchWorld, ControlsAndRealDragsAreLeftToThemselvesATapOnADraggableIsAnswered) {
    Object& control = box("Control", {-300, 0}, {150, 150});
    control.add<Button>();
    // Centred at x = 640 + 300 = 940, so it spans 865 to 1015; the drag below starts inside it and
    // ends outside, at 1040.
    Object& card = box("Card", {300, 0}, {150, 150});
    Draggable& drag = card.add<Draggable>();
    step();
    tap({340, 360}); // the control
    EXPECT_EQ(heard("pat"), 0u);
    // A drag of the card: pressed, moved well past the threshold, let go.
    world.input().pushPointer({PointerEvent::Kind::Down, {940, 360}});
    step();
    world.input().pushPointer({PointerEvent::Kind::Move, {1040, 300}});
    step();
    world.input().pushPointer({PointerEvent::Kind::Up, {1040, 300}});
    step();
    EXPECT_EQ(drag.drags, 1);
    EXPECT_EQ(heard("pat"), 0u);
    tap({940, 360}); // a tap on the card, no drag
    // Still the first pat, so neither the control nor the drag added one.
    EXPECT_EQ(heard("pat"), 1u);
    EXPECT_EQ(ringsShown(), 1);
}

} // namespace
