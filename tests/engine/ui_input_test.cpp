/*
 * Feeds pointer and key events to a world's input and checks what they reach. The hit tests ask
 * directly which object lies on top at a point. The button, drag and pointer tests build on that:
 * a press looks upwards from the object hit for a control, selects it, and then ends as a click or
 * turns into a drag. The key tests cover the one frame in which a press counts and the modal
 * layers that can take a key first. Pushed events wait in a queue until the world steps, so the
 * tests decide which events share a frame.
 */
#include "tests/engine/ui_test_scene.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace eng::test {
namespace {

using Kind = PointerEvent::Kind;

// ---- hit testing ---------------------------------------------------------------------------

struct HitCase {
    // Shown by SCOPED_TRACE, so a failure names its case.
    const char* label;
    std::function<void(UiScene&)> build;
    // In canvas pixels from the centre of the screen, y upwards; screenOf() turns it into a screen
    // point.
    Vec2 canvasPoint;
    const char* expected; // name of the object hit, or nullptr
};

// Below covers x -100 to 100 and Above x -50 to 150, both y -100 to 100. So x 20 lies in both, x
// -90 in Below alone and x 300 in neither.
void twoOverlapping(UiScene& s) {
    Object& c = s.canvas("Screen");
    s.image(c, "Below", {0, 0}, {200, 200});
    s.image(c, "Above", {50, 0}, {200, 200});
}

const HitCase kHitCases[] = {
    {"the later sibling is on top", twoOverlapping, {20, 0}, "Above"},
    {"only the lower one covers the point", twoOverlapping, {-90, 0}, "Below"},
    {"outside both", twoOverlapping, {300, 0}, nullptr},
    {"an inactive image is ignored",
     [](UiScene& s) {
         twoOverlapping(s);
         // The canvas was created last, so it is the last root. Cases that look it up this way
         // must not create another root after it.
         s.world.roots().back()->find("Above")->setActive(false);
     },
     {20, 0},
     "Below"},
    {"an image under an inactive parent is ignored",
     [](UiScene& s) {
         Object& c = s.canvas("Screen");
         s.image(c, "Below", {0, 0}, {200, 200});
         Object& panel = s.box(c, "Panel", {0, 0}, {400, 400});
         s.image(panel, "Hidden", {0, 0}, {200, 200});
         // Hidden itself stays active; it must drop out because of its parent alone.
         panel.setActive(false);
     },
     {0, 0},
     "Below"},
    {"an image that is not a raycast target is ignored",
     [](UiScene& s) {
         twoOverlapping(s);
         s.world.roots().back()->find("Above")->get<Image>()->raycastTarget = false;
     },
     {20, 0},
     "Below"},
    {"a disabled image component is ignored",
     [](UiScene& s) {
         twoOverlapping(s);
         s.world.roots().back()->find("Above")->get<Image>()->enabled = false;
     },
     {20, 0},
     "Below"},
    {"text is not a raycast target unless asked",
     [](UiScene& s) {
         Object& c = s.canvas("Screen");
         s.image(c, "Below", {0, 0}, {200, 200});
         // Text lies over the image and is later in the tree, so the hit goes through it only
         // because it is no raycast target by default.
         s.box(c, "Label", {0, 0}, {200, 200}).add<Text>().setText("hello");
     },
     {0, 0},
     "Below"},
    {"text asked to be a raycast target is hit",
     [](UiScene& s) {
         Object& c = s.canvas("Screen");
         s.image(c, "Below", {0, 0}, {200, 200});
         s.box(c, "Label", {0, 0}, {200, 200}).add<Text>().raycastTarget = true;
     },
     {0, 0},
     "Label"},
    {"a higher sorting order wins over tree order",
     [](UiScene& s) {
         // Built first on purpose: by tree order alone Play would be on top, so only the sorting
         // order can make Ad win.
         Object& overlay = s.canvas("Overlay", 10);
         s.image(overlay, "Ad", {0, 0}, {1280, 720});
         Object& screen = s.canvas("Screen", 0);
         s.image(screen, "Play", {0, 0}, {200, 200});
     },
     {0, 0},
     "Ad"},
    {"equal sorting orders keep tree order",
     [](UiScene& s) {
         s.image(s.canvas("First", 3), "A", {0, 0}, {200, 200});
         s.image(s.canvas("Second", 3), "B", {0, 0}, {200, 200});
     },
     {0, 0},
     "B"},
    {"a nested canvas sorts its children above the outer one",
     [](UiScene& s) {
         Object& c = s.canvas("Screen", 0);
         Object& inner = s.box(c, "Popup", {0, 0}, {400, 400});
         // LaterSibling comes after Popup in the tree but is drawn with the outer canvas at order
         // 0, below everything that Popup sorts at order 5.
         inner.add<Canvas>().sortingOrder = 5;
         s.image(inner, "PopupBack", {0, 0}, {400, 400});
         s.image(c, "LaterSibling", {0, 0}, {200, 200});
     },
     {0, 0},
     "PopupBack"},
    // A 200 x 40 bar turned 90 degrees stands upright: it covers (0, 90) but not (90, 0).
    {"a rotated parent turns the quad (inside the turned bar)",
     [](UiScene& s) {
         Object& c = s.canvas("Screen");
         Object& arm = s.box(c, "Arm", {0, 0}, {10, 10});
         // The turn is on the parent, so the test fails if only the image's own rotation is used.
         arm.localEuler.z = 90;
         s.image(arm, "Bar", {0, 0}, {200, 40});
     },
     {0, 90},
     "Bar"},
    {"a rotated parent turns the quad (where the unturned bar was)",
     [](UiScene& s) {
         Object& c = s.canvas("Screen");
         Object& arm = s.box(c, "Arm", {0, 0}, {10, 10});
         arm.localEuler.z = 90;
         s.image(arm, "Bar", {0, 0}, {200, 40});
     },
     {90, 0},
     nullptr},
    {"a 45 degree diamond misses its bounding box corner",
     [](UiScene& s) {
         Object& c = s.canvas("Screen");
         // Half the diagonal is 50 * 1.414 = 70.7, and a point is inside while |x| + |y| is at
         // most that. (60, 60) gives 120 and misses, although the bounding box reaches 70.7 both
         // ways; (0, 68) in the next case gives 68 and hits.
         s.image(c, "Diamond", {0, 0}, {100, 100}).localEuler.z = 45;
     },
     {60, 60},
     nullptr},
    {"a 45 degree diamond is hit on its tip",
     [](UiScene& s) {
         Object& c = s.canvas("Screen");
         s.image(c, "Diamond", {0, 0}, {100, 100}).localEuler.z = 45;
     },
     {0, 68},
     "Diamond"},
    {"a scaled parent grows the quad",
     [](UiScene& s) {
         Object& c = s.canvas("Screen");
         Object& group = s.box(c, "Group", {100, 0}, {10, 10});
         // Big then covers x 0 to 200 and y -100 to 100, which holds (195, 95). Unscaled it would
         // end at x 150 and y 50.
         group.localScale = {2, 2, 1};
         s.image(group, "Big", {0, 0}, {100, 100});
     },
     {195, 95},
     "Big"},
    {"an object scaled to zero cannot be hit",
     [](UiScene& s) {
         Object& c = s.canvas("Screen");
         s.image(c, "Below", {0, 0}, {200, 200});
         // With a scale of 0 the transform has no inverse, so a screen point cannot be taken back
         // into the rect. The object must be passed over and leave the hit to Below.
         s.image(c, "Flat", {0, 0}, {200, 200}).localScale = {0, 1, 1};
     },
     {0, 0},
     "Below"},
    {"an object removed this frame cannot be hit",
     [](UiScene& s) {
         twoOverlapping(s);
         // No step follows the removal, so the hit test has to leave the object out already within
         // the same frame.
         s.world.remove(*s.world.roots().back()->find("Above"));
     },
     {20, 0},
     "Below"},
};

TEST(UiHitTest, TopMostRaycastTargetInDrawOrder) {
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(c.label);
        UiScene s;
        c.build(s);
        Object* hit = s.world.input().hitTest(UiScene::screenOf(c.canvasPoint));
        // The null case is kept apart because a std::string must not be compared with a null
        // pointer. The message reads hit->name only when the check fails, and then hit is not
        // null.
        if (!c.expected)
            EXPECT_EQ(hit, nullptr) << "hit " << hit->name;
        else
            EXPECT_EQ(hit ? hit->name : "(nothing)", c.expected);
    }
}

TEST(UiHitTest, UsesTheCanvasCamera) {
    UiScene s;
    Object& camObject = s.world.create("Camera");
    camObject.setLocalPosition({3, 0, 0});
    Camera& cam = camObject.add<Camera>();
    cam.isMain = true;
    Object& c = s.canvas("Screen");
    Object& play = s.image(c, "Play", {0, 0}, {100, 100});
    // The canvas sits on the camera, so its centre is still the centre of the screen.
    EXPECT_EQ(s.world.input().hitTest({640, 360}), &play);
    // A world-space image at the origin is 3 units (216 px) left of the centre.
    Object& sprite = s.world.create("Sprite");
    // It has no canvas above it, so the main camera alone decides where it appears: 3 units times
    // 72 pixels.
    sprite.add<Image>();
    EXPECT_EQ(s.world.input().hitTest({640 - 216, 360}), &sprite);
}

// ---- buttons -------------------------------------------------------------------------------

struct ButtonScene : UiScene {
    // Members are initialised in the order they are declared, after the UiScene base. The canvas
    // must therefore stay above the buttons that are built on it.
    Object& screen = canvas("Screen");
    Button& play = button(screen, "Play", {-200, 0}, {200, 200});
    Button& rate = button(screen, "Rate", {200, 0}, {200, 200});
    Vec2 playPoint = screenOf({-200, 0});
    Vec2 ratePoint = screenOf({200, 0});
};

TEST(UiButton, EveryAuthoredCallRunsInOrder) {
    ButtonScene s;
    // The button() helper has already put one counting call on the button, so these two bring the
    // total to 3. The unknown method stands between them to show that a failure does not stop the
    // calls after it.
    s.play.onClick.push_back({s.counterObject.id(), "ClickCounter.hit"});
    s.play.onClick.push_back({s.counterObject.id(), "ClickCounter.nothing"});
    s.play.onClick.push_back({s.counterObject.id(), "ClickCounter.hit"});
    s.tap(s.playPoint);
    EXPECT_EQ(s.counter.hits, 3);
    ASSERT_EQ(s.log.errors.size(), 1u); // the broken call is reported and the rest still run
    EXPECT_NE(s.log.errors[0].find("nothing"), std::string::npos);
}

TEST(UiButton, NotInteractableNeitherReactsNorSelects) {
    ButtonScene s;
    s.rate.setInteractable(false);
    // With nothing selected, selectedName() throws, while selected() returns null.
    EXPECT_THROW(s.world.input().selectedName(), CallbackError);
    s.tap(s.ratePoint);
    EXPECT_EQ(s.counter.hits, 0);
    EXPECT_EQ(s.world.input().selected(), nullptr);

    s.tap(s.playPoint);
    s.tap(s.ratePoint);
    EXPECT_EQ(s.counter.hits, 1);
    EXPECT_EQ(s.world.input().selectedName(), "Play"); // the earlier selection stays
}

TEST(UiButton, MadeNotInteractableWhileHeldDoesNotClick) {
    ButtonScene s;
    s.pointer(Kind::Down, s.playPoint);
    // Press and release are at the same point, so only this change can stop the click. It shows
    // that the state is looked at again on release, not just on the press.
    s.play.setInteractable(false);
    s.pointer(Kind::Up, s.playPoint);
    EXPECT_EQ(s.counter.hits, 0);
}

TEST(UiButton, DisabledButtonComponentPassesThePressToItsParent) {
    UiScene s;
    Object& c = s.canvas("Screen");
    Button& card = s.button(c, "Card", {0, 0}, {300, 300});
    Button& badge = s.button(card.object(), "Badge", {0, 0}, {50, 50});
    // The badge lies right on the tapped point. With its button disabled the search goes on up the
    // tree to the card; a count of 2 would mean that both had run.
    badge.enabled = false;
    s.tap(UiScene::screenOf({0, 0}));
    EXPECT_EQ(s.counter.hits, 1);
    EXPECT_EQ(s.world.input().selectedName(), "Card");
}

TEST(UiButton, PressOnAChildPicturePressesTheButton) {
    UiScene s;
    Object& c = s.canvas("Screen");
    Button& store = s.button(c, "handbagStorebtn", {0, 0}, {300, 300});
    s.image(store.object(), "Sign", {0, 50}, {100, 100});
    s.image(store.object(), "Padlock", {0, -50}, {100, 100});
    // Sign covers y 0 to 100 and Padlock y -100 to 0, so the press and the release hit different
    // objects. What has to match for a click is the button found above them.
    s.pointer(Kind::Down, UiScene::screenOf({0, 50}));
    s.pointer(Kind::Up, UiScene::screenOf({0, -50})); // released over another part of it
    EXPECT_EQ(s.counter.hits, 1);
    EXPECT_EQ(s.world.input().selectedName(), "handbagStorebtn");
}

TEST(UiButton, SelectionOfARemovedControlIsGone) {
    ButtonScene s;
    s.tap(s.playPoint);
    s.world.remove(s.play.object());
    // The selection is checked after a step, when the removal has been carried through.
    s.world.step(1.0 / 60);
    EXPECT_EQ(s.world.input().selected(), nullptr);
    EXPECT_THROW(s.world.input().selectedName(), CallbackError);
}

// ---- drags ---------------------------------------------------------------------------------

class DragRecorder : public ComponentOf<DragRecorder> {
  public:
    static constexpr const char* kTypeName = "DragRecorder";
    // The list belongs to the caller and has to outlive the component. The defaults allow building
    // one without arguments, but record() writes through the pointer, so a list must be given
    // before a drag reaches it.
    explicit DragRecorder(std::vector<std::string>* events = nullptr, bool failOnBegin = false)
        : events_(events), failOnBegin_(failOnBegin) {}
    bool handlesDrag() const override { return true; }
    void onBeginDrag() override {
        record("begin");
        // Fails only after recording, so the list shows that the call was made even though it
        // ended in an error.
        if (failOnBegin_) fail("the item is not ready");
    }
    void onDrag() override { record("drag"); }
    void onEndDrag() override { record("end"); }

  private:
    void record(const char* what) {
        // Taken from the input rather than passed in, so the recorded text also proves that the
        // pointer position is updated before the handler runs.
        Vec2 p = world().input().pointerPosition();
        // int() cuts off the fraction: x 648.5 is recorded as 648.
        events_->push_back(std::string(what) + "@" + std::to_string(int(p.x)) + "," +
                           std::to_string(int(p.y)));
    }
    std::vector<std::string>* events_;
    bool failOnBegin_;
};

struct DragScene : UiScene {
    std::vector<std::string> events;
    Object& screen = canvas("Screen");
    Button& item = button(screen, "Item", {0, 0}, {200, 200});
    Object& picture = image(item.object(), "Picture", {0, 0}, {100, 100});
    DragScene() { item.object().add<DragRecorder>(&events); }
};

TEST(UiDrag, MovesWithoutAPressDoNothing) {
    DragScene s;
    s.pointer(Kind::Move, {640, 360});
    s.pointer(Kind::Move, {700, 360});
    EXPECT_TRUE(s.events.empty());
    // The position follows the pointer even when no press is under way.
    EXPECT_EQ(s.world.input().pointerPosition(), (Vec2{700, 360}));
}

TEST(UiDrag, AFailingHandlerIsReportedAndTheDragGoesOn) {
    UiScene s;
    std::vector<std::string> events;
    Object& item = s.image(s.canvas("Screen"), "Item", {0, 0}, {200, 200});
    item.add<DragRecorder>(&events, true);
    s.pointer(Kind::Down, {640, 360});
    s.pointer(Kind::Move, {700, 360});
    s.pointer(Kind::Up, {700, 360});
    // The move of 60 pixels is well past the threshold, so begin and the first drag come from the
    // same event. The failure in begin must cancel neither that drag nor the end.
    std::vector<std::string> expected = {"begin@700,360", "drag@700,360", "end@700,360"};
    EXPECT_EQ(events, expected);
    ASSERT_EQ(s.log.errors.size(), 1u);
    EXPECT_EQ(s.log.errors[0], "Screen/Item: DragRecorder.onBeginDrag: the item is not ready");
}

// ---- pointer sequences ---------------------------------------------------------------------

// Notes every click in a shared list, named by the control that is selected when it runs.
class ClickLog : public ComponentOf<ClickLog> {
  public:
    static constexpr const char* kTypeName = "ClickLog";
    // Built once, on first use, and shared by all instances. The name given here is the part after
    // the dot in "ClickLog.hit".
    static const MethodTable& methodTable() {
        static const MethodTable table = MethodTable().add("hit", &ClickLog::hit);
        return table;
    }
    // selectedName() throws when nothing is selected, so a click that ran without a selection
    // would show up as an error in the log and not as an entry.
    void hit() { events->push_back("click " + world().input().selectedName()); }
    // Not owned; it has to be set before the first click, as PointerScene does in its constructor.
    std::vector<std::string>* events = nullptr;
};

// Two buttons left and right of a draggable button (with a picture on it) in the middle of the
// screen, at content pixels x 440, 640 and 840 (y 360).
struct PointerScene : UiScene {
    std::vector<std::string> events;
    Object& screen = canvas("Screen");
    Button& play = logged(button(screen, "Play", {-200, 0}, {200, 200}));
    Button& item = logged(button(screen, "Item", {0, 0}, {200, 200}));
    Button& rate = logged(button(screen, "Rate", {200, 0}, {200, 200}));
    Object& picture = image(item.object(), "Picture", {0, 0}, {100, 100});
    // The buttons above already refer to "ClickLog.hit" before this component exists. That works
    // because a call holds only an object id and a name, which are looked up when it runs.
    ClickLog& clicks = counterObject.add<ClickLog>();
    PointerScene() {
        clicks.events = &events;
        item.object().add<DragRecorder>(&events);
    }
    Button& logged(Button& b) {
        // Added behind the counting call from button(), so a click both raises the counter and
        // leaves an entry in the list.
        b.onClick.push_back({counterObject.id(), "ClickLog.hit"});
        return b;
    }
};

struct PointerStep {
    Kind kind;
    Vec2 at;
    bool sameFrame = false; // delivered in the frame of the step before
};

struct PointerCase {
    const char* label;
    std::function<void(PointerScene&)> setUp; // may be empty
    std::vector<PointerStep> steps;
    // "FRAME: what happened", frames counted from 1: selections, clicks and the drag handler's
    // calls with the pointer position. One more frame follows the last step.
    std::vector<std::string> expected;
};

// Canvas x -200, 0 and 200 counted from the screen centre at 640.
const Vec2 kPlay{440, 360}, kItem{640, 360}, kRate{840, 360};

// A step without sameFrame starts a new frame, so in plain cases step n lands in frame n. A drag
// begins only when the distance from the press is more than 8 pixels: (645, 364) is sqrt(25 + 16)
// = 6.4 from (640, 360) and stays a press, while (646, 366) is 8.5 and drags. The move that
// crosses the threshold gives both begin and drag, and a press that became a drag gives no click.
const PointerCase kPointerCases[] = {
    {"a tap runs the calls once and selects",
     {},
     {{Kind::Down, kPlay}, {Kind::Up, kPlay, true}},
     {"1: select Play", "1: click Play"}},
    {"the press selects and the release clicks",
     {},
     {{Kind::Down, kPlay}, {Kind::Up, kPlay}},
     {"1: select Play", "2: click Play"}},
    {"pressed on one and released on another runs nothing",
     {},
     {{Kind::Down, kPlay}, {Kind::Move, kRate}, {Kind::Up, kRate}},
     {"1: select Play"}},
    {"released off the button runs nothing",
     {},
     {{Kind::Down, kPlay}, {Kind::Up, {5, 5}}},
     {"1: select Play"}},
    {"an image above the button takes the press",
     [](PointerScene& s) {
         // Added last, so it is drawn over the buttons. It is their sibling and has no button
         // above it, so nothing is selected or clicked.
         s.image(s.screen, "Curtain", {0, 0}, {1280, 720});
     },
     {{Kind::Down, kPlay}, {Kind::Up, kPlay, true}},
     {}},
    {"odd sequences are harmless: a release and a move with no press, then a second press",
     {},
     {{Kind::Up, kPlay},
      {Kind::Move, kPlay},
      {Kind::Down, kRate},
      {Kind::Down, kPlay}, // the first press ends without a click
      {Kind::Up, kPlay}},
     {"3: select Rate", "4: select Play", "5: click Play"}},
    {"a drag begins past the threshold, follows and ends, and takes the tap",
     {},
     {{Kind::Down, kItem},
      {Kind::Move, {645, 364}}, // 6.4 px: still a press
      {Kind::Move, {640, 368}}, // exactly 8 px: still a press
      {Kind::Move, {660, 360}},
      {Kind::Move, {700, 300}},
      {Kind::Up, {710, 290}}},
     {"1: select Item", "4: begin@660,360", "4: drag@660,360", "5: drag@700,300",
      "6: end@710,290"}},
    {"a press on a child picture finds the drag handler above; one frame delivers all in order",
     {},
     {{Kind::Down, kItem}, {Kind::Move, {600, 360}, true}, {Kind::Up, {600, 360}, true}},
     {"1: select Item", "1: begin@600,360", "1: drag@600,360", "1: end@600,360"}},
    {"a small wobble still clicks",
     {},
     {{Kind::Down, kItem}, {Kind::Move, {643, 362}}, {Kind::Up, {643, 362}}},
     {"1: select Item", "3: click Item"}},
    {"a disabled drag handler is skipped and the release is a tap",
     [](PointerScene& s) { s.item.object().get<DragRecorder>()->enabled = false; },
     {{Kind::Down, kItem}, {Kind::Move, {700, 360}}, {Kind::Up, {700, 360}}},
     {"1: select Item", "3: click Item"}},
    // The threshold's edge, in every direction and measured from the press.
    {"exactly the threshold to the left is a press",
     {},
     {{Kind::Down, kItem}, {Kind::Move, {632, 360}}, {Kind::Up, {632, 360}}},
     {"1: select Item", "3: click Item"}},
    {"exactly the threshold downwards is a press",
     {},
     {{Kind::Down, kItem}, {Kind::Move, {640, 352}}, {Kind::Up, {640, 352}}},
     {"1: select Item", "3: click Item"}},
    {"half a pixel past the threshold is a drag",
     {},
     {{Kind::Down, kItem}, {Kind::Move, {648.5f, 360}}, {Kind::Up, {648.5f, 360}}},
     {"1: select Item", "2: begin@648,360", "2: drag@648,360", "3: end@648,360"}},
    {"past the threshold on a diagonal (6, 6: 8.5 px) is a drag",
     {},
     {{Kind::Down, kItem}, {Kind::Move, {646, 366}}, {Kind::Up, {646, 366}}},
     {"1: select Item", "2: begin@646,366", "2: drag@646,366", "3: end@646,366"}},
    {"small moves add up from the press point",
     {},
     {{Kind::Down, kItem},
      {Kind::Move, {645, 360}},
      {Kind::Move, {650, 360}},
      {Kind::Up, {650, 360}}},
     {"1: select Item", "3: begin@650,360", "3: drag@650,360", "4: end@650,360"}},
    {"out to the threshold and back is still a press",
     {},
     {{Kind::Down, kItem}, {Kind::Move, {648, 360}}, {Kind::Move, {640, 360}}, {Kind::Up, kItem}},
     {"1: select Item", "4: click Item"}},
    {"once begun, a drag coming back over its press point stays a drag",
     {},
     {{Kind::Down, kItem}, {Kind::Move, {660, 360}}, {Kind::Move, kItem}, {Kind::Up, kItem}},
     {"1: select Item", "2: begin@660,360", "2: drag@660,360", "3: drag@640,360",
      "4: end@640,360"}},
};

TEST(UiPointer, EachSequenceGivesItsSelectionsClicksAndDragCalls) {
    for (const PointerCase& c : kPointerCases) {
        SCOPED_TRACE(c.label);
        PointerScene s;
        // Many cases leave setUp empty, and calling an empty std::function throws.
        if (c.setUp) c.setUp(s);
        std::vector<std::string> seen;
        const Object* selected = nullptr;
        int frame = 0;
        // Runs one frame and notes what it did. The selection is compared only after the step, so
        // a frame shows at most one change of it, written before that frame's clicks and drag
        // calls. Those keep their own order, since they share one list.
        auto step = [&] {
            s.world.step(1.0 / 60);
            ++frame;
            const std::string at = std::to_string(frame) + ": ";
            if (const Object* now = s.world.input().selected(); now != selected) {
                seen.push_back(at + "select " + (now ? now->name : "nothing"));
                selected = now;
            }
            for (const std::string& e : s.events)
                seen.push_back(at + e);
            // Emptied each frame, or old entries would be noted again under a later frame number.
            s.events.clear();
        };
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            s.world.input().pushPointer({c.steps[i].kind, c.steps[i].at});
            const bool last = i + 1 == c.steps.size();
            // Steps unless the next event belongs to the same frame. For a Down followed by an Up
            // with sameFrame, the first pass only queues and the second steps once with both.
            // Testing last first keeps the index i + 1 inside the list.
            if (last || !c.steps[i + 1].sameFrame) step();
        }
        // One frame without input catches anything that arrives late or is repeated.
        step();
        EXPECT_EQ(seen, c.expected);
        // front() is read only when the check fails, and then the list has at least one entry.
        EXPECT_TRUE(s.log.errors.empty()) << s.log.errors.front();
    }
}

// ---- keys ----------------------------------------------------------------------------------

TEST(UiKeys, BackKeyCountsOnceWhileHeld) {
    UiScene s;
    InputSystem& in = s.world.input();
    std::vector<bool> seen;
    auto frame = [&] {
        s.world.step(1.0 / 60);
        // Read after the step, because the step decides which keys went down in that frame.
        seen.push_back(in.keyDown(InputSystem::kBackKey));
    };
    in.pushKey(InputSystem::kBackKey, true);
    frame();
    frame();
    in.pushKey(InputSystem::kBackKey, true); // a repeat the host let through
    frame();
    in.pushKey(InputSystem::kBackKey, false);
    frame();
    in.pushKey(InputSystem::kBackKey, true);
    frame();
    // In order: the press, the key still held, the repeat, the release, and a new press. The
    // repeat does not count because no release came before it.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, false, true}));
    EXPECT_FALSE(in.keyDown(13));
}

TEST(UiKeys, PressAndReleaseInOneFrameStillCounts) {
    UiScene s;
    s.world.input().pushKey(InputSystem::kBackKey, true);
    // Both are queued before the step, so the key is up again by the end of the frame. The press
    // must still be seen for that frame, and for that one only.
    s.world.input().pushKey(InputSystem::kBackKey, false);
    s.world.step(1.0 / 60);
    EXPECT_TRUE(s.world.input().keyDown(InputSystem::kBackKey));
    s.world.step(1.0 / 60);
    EXPECT_FALSE(s.world.input().keyDown(InputSystem::kBackKey));
}

TEST(UiKeys, ModalLayersOfGoneOwnersAreDroppedEvenWhenNoKeyIsEverPressed) {
    UiScene s;
    InputSystem& in = s.world.input();
    for (int i = 0; i < 50; ++i) { // overlay after overlay, opened and closed by taps alone
        Object& overlay = s.world.create("Overlay");
        // Returning true means that the layer takes the key. Here the handler never runs, as no
        // key is pushed in this loop.
        in.addModalKeyHandler(overlay.id(), [](int) { return true; });
        s.world.remove(overlay);
        s.world.step(1.0 / 60);
    }
    // One layer may still be waiting to be dropped, but the number must not grow with the 50
    // overlays.
    EXPECT_LE(in.modalLayers(), 1u);

    Object& open = s.world.create("Open");
    int taken = 0;
    // The comma expression counts the call and then returns true to take the key.
    in.addModalKeyHandler(open.id(), [&](int) { return ++taken, true; });
    in.pushKey(InputSystem::kBackKey, true);
    s.world.step(1.0 / 60);
    EXPECT_EQ(taken, 1); // the live layer still takes the key
    // A key taken by a layer is hidden from keyDown(), so code that polls the key does not react
    // as well.
    EXPECT_FALSE(in.keyDown(InputSystem::kBackKey));
    // Exactly one now: the open overlay's layer, with nothing left over from the loop.
    EXPECT_EQ(in.modalLayers(), 1u);
}

} // namespace
} // namespace eng::test
