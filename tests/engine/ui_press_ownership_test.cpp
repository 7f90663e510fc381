// A press belongs to the screen on which it began: what happens between a press and its
// release, or between the two taps of a double tap, decides whether it still counts.
#include "tests/engine/ui_test_scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using Kind = PointerEvent::Kind;

// The first tap's call: hides the button that was tapped and shows the one in its place, as a
// store card that opens a level with a good where the card was.
class Swapper : public ComponentOf<Swapper> {
  public:
    static constexpr const char* kTypeName = "Swapper";
    static const MethodTable& methodTable() {
        static const MethodTable table = MethodTable().add("swap", &Swapper::swap);
        return table;
    }
    void swap() {
        world().get(from)->setActive(false);
        world().get(to)->setActive(true);
    }
    ObjectId from, to;
};

class DragLog : public ComponentOf<DragLog> {
  public:
    static constexpr const char* kTypeName = "DragLog";
    explicit DragLog(std::vector<std::string>* events = nullptr) : events_(events) {}
    bool handlesDrag() const override { return true; }
    void onBeginDrag() override { events_->push_back("begin"); }
    void onDrag() override { events_->push_back("drag"); }
    void onEndDrag() override { events_->push_back("end"); }

  private:
    std::vector<std::string>* events_;
};

struct PressScene : UiScene {
    Object& screen = canvas("Screen");
    Object& below = image(screen, "Below", {0, 0}, {600, 600}); // drawn under the button
    Object& panel = box(screen, "Panel", {0, 0}, {400, 400});
    Button& play = button(panel, "Play", {0, 0}, {200, 200});
    Object& curtain = image(screen, "Curtain", {0, 0}, {600, 600}); // drawn above it
    Vec2 point = screenOf({0, 0});
    PressScene() {
        below.setActive(false);
        curtain.setActive(false);
        frame();
    }
    void frame() { world.step(1.0 / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void overlay() {
        Object& ad = canvas("Overlay", 100);
        image(ad, "Dim", {0, 0}, {1280, 720});
    }
};

struct HeldCase {
    const char* label;
    std::function<void(PressScene&)> whileHeld; // between the press and the release
    int clicks;
};

const HeldCase kHeldCases[] = {
    {"nothing changes", [](PressScene&) {}, 1},
    {"a picture that takes no pointer shows above",
     [](PressScene& s) {
         s.curtain.get<Image>()->raycastTarget = false;
         s.curtain.setActive(true);
     },
     1},
    {"something shows below the button", [](PressScene& s) { s.below.setActive(true); }, 1},
    {"something that takes the pointer shows above",
     [](PressScene& s) { s.curtain.setActive(true); }, 0},
    {"the cover shows and hides again within the press",
     [](PressScene& s) {
         s.curtain.setActive(true);
         s.frame();
         s.curtain.setActive(false);
     },
     0},
    {"the button's panel hides and shows again",
     [](PressScene& s) {
         s.panel.setActive(false);
         s.frame();
         s.panel.setActive(true);
     },
     0},
    {"an overlay opens", [](PressScene& s) { s.overlay(); }, 0},
    {"the screen is replaced by one with a button in the same place",
     [](PressScene& s) {
         s.world.remove(s.screen);
         Object& next = s.canvas("Next");
         s.button(next, "Play", {0, 0}, {200, 200});
     },
     0},
};

TEST(UiPressOwnership, AChangeUnderAHeldPressDropsIt) {
    for (const HeldCase& c : kHeldCases) {
        SCOPED_TRACE(c.label);
        PressScene s;
        const ObjectId curtain = s.curtain.id(), play = s.play.object().id();
        s.pointer(Kind::Down, s.point);
        c.whileHeld(s);
        s.frame();
        s.pointer(Kind::Up, s.point);
        EXPECT_EQ(s.counter.hits, c.clicks);
        // The next press is the player's own again (a replaced screen took its curtain along).
        if (s.world.alive(curtain)) s.curtain.setActive(false);
        s.frames(20);
        Object* playObject = s.world.get(play);
        if (playObject && s.world.input().hitTest(s.point) == playObject) {
            s.tap(s.point);
            EXPECT_EQ(s.counter.hits, c.clicks + 1);
        }
    }
}

// Screens that open or close away from the finger: the press belonged to the screens on show.
TEST(UiPressOwnership, AHeldPressEndsWhenTheScreensOnShowChangeAnywhere) {
    struct LayerCase {
        const char* label;
        bool sideAtPress; // a canvas with a picture far from the finger, on show at the press
        std::function<void(PressScene&, Object* side)> whileHeld;
        int clicks;
    };
    const LayerCase cases[] = {
        {"nothing changes", true, [](PressScene&, Object*) {}, 1},
        {"a canvas opens", false, [](PressScene& s, Object*) { s.canvas("Side"); }, 0},
        {"a canvas closes", true, [](PressScene&, Object* side) { side->setActive(false); }, 0},
        {"one canvas goes and another comes in its place", true,
         [](PressScene& s, Object* side) {
             s.world.remove(*side);
             s.canvas("Other");
         },
         0},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.label);
        PressScene s;
        Object* side = nullptr;
        if (c.sideAtPress) {
            side = &s.canvas("Side");
            s.image(*side, "Far", {500, 300}, {50, 50});
            s.frame();
        }
        s.pointer(Kind::Down, s.point);
        c.whileHeld(s, side);
        s.frames(2);
        s.pointer(Kind::Up, s.point);
        EXPECT_EQ(s.counter.hits, c.clicks);
    }
}

TEST(UiPressOwnership, ADragWhoseScreenGoesAwayEndsOnceAndGoesNoFurther) {
    for (bool overlay : {false, true}) {
        SCOPED_TRACE(overlay ? "an overlay opens" : "the panel hides");
        PressScene s;
        std::vector<std::string> events;
        s.play.object().add<DragLog>(&events);
        s.pointer(Kind::Down, s.point);
        s.pointer(Kind::Move, s.point + Vec2{40, 0});
        if (overlay)
            s.overlay();
        else
            s.panel.setActive(false);
        s.frame();
        s.pointer(Kind::Move, s.point + Vec2{80, 0});
        s.pointer(Kind::Up, s.point + Vec2{80, 0});
        EXPECT_EQ(events, (std::vector<std::string>{"begin", "drag", "end"}));
        EXPECT_EQ(s.counter.hits, 0);
    }
}

// Two buttons in one place: the first tap on A hides it and shows B.
struct SwapScene : PressScene {
    Button& next;
    explicit SwapScene(const char* nextName = "Next")
        : next(button(screen, nextName, {0, 0}, {200, 200})) {
        Swapper& swapper = counterObject.add<Swapper>();
        swapper.from = play.object().id();
        swapper.to = next.object().id();
        play.onClick = {{counterObject.id(), "Swapper.swap"}};
        next.object().setActive(false);
        frame();
    }
    void press(Vec2 p) {
        world.input().pushPointer({Kind::Down, p});
        world.input().pushPointer({Kind::Up, p});
    }
};

struct DoubleTapCase {
    const char* label;
    double gap;        // seconds between the two taps; 0: both queued between two frames
    Vec2 secondOffset; // from the first tap's point
    bool secondCounts; // whether B hears the second tap
    const char* nextName = "Next";
};

const DoubleTapCase kDoubleTapCases[] = {
    {"both taps queued between two frames", 0, {0, 0}, false},
    {"a quick second tap where the view changed", 0.15, {0, 0}, false},
    {"a quick second tap a little off the first", 0.15, {30, 20}, false},
    {"a second tap after the double-tap interval",
     InputSystem::kDoubleTapSeconds + 0.05,
     {0, 0},
     true},
    {"a quick second tap beyond the slop, still on B", 0.15, {60, 40}, true},
    {"a quick second tap on a control rebuilt in place under the same name",
     0.15,
     {0, 0},
     true,
     "Play"},
};

TEST(UiPressOwnership, TheSecondTapOfADoubleTapDoesNotLandOnWhatTheFirstOneOpened) {
    for (const DoubleTapCase& c : kDoubleTapCases) {
        SCOPED_TRACE(c.label);
        SwapScene s(c.nextName);
        s.press(s.point);
        if (c.gap > 0) {
            s.frame();
            s.frames(static_cast<int>(c.gap * 60) - 1);
        }
        s.press(s.point + c.secondOffset);
        s.frame();
        EXPECT_FALSE(s.play.object().activeSelf()) << "the first tap counts";
        EXPECT_EQ(s.counter.hits, c.secondCounts ? 1 : 0);
    }
}

TEST(UiPressOwnership, QuickRepeatedTapsOnTheSameButtonAllCount) {
    PressScene s;
    for (int i = 0; i < 4; ++i) {
        s.tap(s.point);
        s.frames(5);
    }
    EXPECT_EQ(s.counter.hits, 4);
}

} // namespace
} // namespace eng::test
