/*
 * Builds small UI scenes in a world, turns them into a list of draw commands and checks the order,
 * placement, size and colour of those commands. Expected positions are in screen pixels: on the
 * 1280 x 720 canvas an object at {0, 0} lands at 640,360, x grows to the right, and a positive y
 * in the scene moves up, so it lowers the screen y. The list is a snapshot, so a test that presses
 * a button or changes a field builds it again to see the effect. Expected sizes and atlas rects of
 * pictures rest on the one catalog entry that the fixture registers.
 */
#include "engine/render/display_list.hpp"
#include "engine/render/picture_catalog.hpp"
#include "tests/engine/ui_test_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace eng::test {
namespace {

// Starts from a catalog holding one picture, 100 x 50, whose atlas rect begins at 10,20. The tests
// on aspect ratio, atlas output and unknown names depend on exactly this entry.
struct DisplayScene : UiScene {
    DisplayScene() {
        pictureCatalog(world).clear();
        pictureCatalog(world).add("handbag", {100, 50, {10, 20, 100, 50}});
    }
    // The destructor body runs before the base class is torn down, so the world is still alive
    // when its catalog is emptied.
    ~DisplayScene() { pictureCatalog(world).clear(); }
    // The world goes along with the list because a command refers to its object through a source
    // that the world resolves.
    std::string dump() { return toText(buildDisplayList(world), &world); }
};

// Compares the whole dump as one string, so an extra command, a missing one or a changed order
// fails it. Panel shows the position rule: {-340, 160} gives 640 - 340 = 300 and 360 - 160 = 200.
// Bag sits at {0, 0} inside Panel and so shares that centre. Colours print as hex with alpha last,
// 128 becoming 80.
TEST(RenderDisplayList, SmallCanvasInDrawOrder) {
    DisplayScene s;
    Object& screen = s.canvas("Screen");
    Image& back = *s.image(screen, "Back", {0, 0}, {1280, 720}).get<Image>();
    back.color = {250, 240, 220, 255};
    Object& panel = s.image(screen, "Panel", {-340, 160}, {400, 200});
    panel.get<Image>()->shape = Shape::Rounded;
    panel.get<Image>()->cornerRadius = 24;
    Image& bag = *s.image(panel, "Bag", {0, 0}, {100, 100}).get<Image>();
    bag.picture = "handbag";
    bag.color = {255, 200, 200, 128};
    Text& label = s.box(screen, "Label", {0, -300}, {600, 80}).add<Text>();
    label.setText("Shop \"Along\"");
    label.bold = true;
    label.alignment = TextAlign::Left;
    // Not drawn: fully transparent, inactive, squashed to nothing, empty text.
    s.image(screen, "Clear", {0, 0}, {50, 50}).get<Image>()->color.a = 0;
    s.image(screen, "Hidden", {0, 0}, {50, 50}).setActive(false);
    s.image(screen, "Flat", {0, 0}, {50, 50}).localScale.y = 0;
    s.box(screen, "Empty", {0, 0}, {50, 50}).add<Text>();

    EXPECT_EQ(s.dump(),
              "rect Screen/Back centre=640,360 size=1280,720 rot=0 color=#faf0dcff shape=rect\n"
              "rect Screen/Panel centre=300,200 size=400,200 rot=0 color=#ffffffff shape=rounded "
              "radius=24\n"
              "picture Screen/Panel/Bag centre=300,200 size=100,100 rot=0 color=#ffc8c880 "
              "picture=handbag atlas=10,20,100,50\n"
              "text Screen/Label centre=640,660 size=600,80 rot=0 color=#2d2a32ff font=36 bold "
              "align=left text=\"Shop \\\"Along\\\"\"\n");
}

// The canvases are created out of order on purpose: Overlay comes first but has order 100, so its
// image is drawn last, on top. Menu and Popup tie at 0 and keep the order in which they were
// created.
TEST(RenderDisplayList, CanvasesDrawBySortingOrderThenTreeOrder) {
    DisplayScene s;
    s.image(s.canvas("Overlay", 100), "Ad", {0, 0}, {1280, 720});
    s.image(s.canvas("Menu", 0), "Play", {0, 0}, {200, 200});
    s.image(s.canvas("Popup", 0), "Window", {0, 0}, {200, 200});
    s.image(s.canvas("Under", -1), "Floor", {0, 0}, {200, 200});
    std::vector<std::string> order;
    // The loop keeps the temporary list alive because commands is reached as a plain data member;
    // behind an accessor returning a reference it could dangle.
    for (const DrawCommand& c : buildDisplayList(s.world).commands)
        order.push_back(s.world.get(c.source)->name);
    EXPECT_EQ(order, (std::vector<std::string>{"Floor", "Play", "Window", "Ad"}));
}

// Scale and turn sit on the holder, not on the card, so they must reach the command through the
// parent. The card is at the holder's origin, which keeps its centre at 740,260 in each case.
TEST(RenderDisplayList, PlacementThroughTransforms) {
    struct Case {
        const char* label;
        Vec3 scale;
        float turn; // degrees about z, counter-clockwise in the world
        Vec2 size;
        float rotation; // clockwise on screen
        bool mirrored;
    };
    // A command has one mirrored flag and a rotation, so a top-bottom flip is expressed as a
    // left-right mirror plus a half turn. Two flips cancel the mirroring and leave just the 180
    // degrees.
    const Case cases[] = {
        {"plain", {1, 1, 1}, 0, {200, 100}, 0, false},
        {"scaled", {2, 0.5f, 1}, 0, {400, 50}, 0, false},
        {"turned left", {1, 1, 1}, 30, {200, 100}, -30, false},
        {"turned right", {1, 1, 1}, -90, {200, 100}, 90, false},
        {"mirrored left-right", {-1, 1, 1}, 0, {200, 100}, 0, true},
        {"mirrored top-bottom", {1, -1, 1}, 0, {200, 100}, 180, true},
        {"both mirrors are a half turn", {-1, -1, 1}, 0, {200, 100}, 180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DisplayScene s;
        Object& screen = s.canvas("Screen");
        Object& holder = s.box(screen, "Holder", {100, 100}, {10, 10});
        holder.localScale = c.scale;
        holder.localEuler.z = c.turn;
        s.image(holder, "Card", {0, 0}, {200, 100});
        DisplayList list = buildDisplayList(s.world);
        ASSERT_EQ(list.commands.size(), 1u);
        const DrawCommand& d = list.commands[0];
        EXPECT_NEAR(d.centre.x, 740, 1e-3);
        EXPECT_NEAR(d.centre.y, 260, 1e-3);
        EXPECT_NEAR(d.size.x, c.size.x, 1e-3);
        EXPECT_NEAR(d.size.y, c.size.y, 1e-3);
        // Compares angles modulo a full turn: -180 against an expected 180 differs by -360, which
        // folds to 0.
        float turn = std::remainder(d.rotation - c.rotation, 360.0f);
        EXPECT_NEAR(turn, 0, 1e-3) << d.rotation;
        EXPECT_EQ(d.mirrored, c.mirrored);
    }
}

// Both expectations double under the group's scale of 2: the default font size 36 becomes 72 and
// the radius 10 becomes 20.
TEST(RenderDisplayList, TextAndCornersScaleWithTheObject) {
    DisplayScene s;
    Object& screen = s.canvas("Screen");
    Object& group = s.box(screen, "Group", {0, 0}, {10, 10});
    group.localScale = {2, 2, 1};
    Text& t = s.box(group, "Total", {0, 0}, {100, 50}).add<Text>();
    t.setText("12");
    Image& pad = *s.image(group, "Pad", {0, 0}, {100, 50}).get<Image>();
    pad.shape = Shape::Rounded;
    pad.cornerRadius = 10;
    DisplayList list = buildDisplayList(s.world);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FLOAT_EQ(list.commands[0].fontSize, 72);
    EXPECT_NEAR(list.commands[1].cornerRadius, 20, 1e-3);
}

// The smaller of the two ratios decides the fit. For the 400 x 100 rect they are 400/100 = 4 and
// 100/50 = 2, so the picture is drawn at 200 x 100, still centred at x 640.
TEST(RenderDisplayList, PreserveAspectFitsThePictureInside) {
    struct Case {
        Vec2 rect;
        Vec2 drawn; // handbag is 100 x 50
    };
    for (const Case& c :
         {Case{{200, 200}, {200, 100}}, Case{{400, 100}, {200, 100}}, Case{{100, 50}, {100, 50}}}) {
        DisplayScene s;
        Image& img = *s.image(s.canvas("Screen"), "Bag", {0, 0}, c.rect).get<Image>();
        img.picture = "handbag";
        img.preserveAspect = true;
        DisplayList list = buildDisplayList(s.world);
        ASSERT_EQ(list.commands.size(), 1u);
        EXPECT_NEAR(list.commands[0].size.x, c.drawn.x, 1e-3);
        EXPECT_NEAR(list.commands[0].size.y, c.drawn.y, 1e-3);
        EXPECT_NEAR(list.commands[0].centre.x, 640, 1e-3);
        // With the flag off, a rebuilt list stretches the picture over the full rect again.
        img.preserveAspect = false;
        EXPECT_NEAR(buildDisplayList(s.world).commands[0].size.x, c.rect.x, 1e-3);
    }
}

// An unregistered name still yields a picture command rather than being dropped; a zero atlas
// width is how a consumer can tell.
TEST(RenderDisplayList, UnknownPictureHasAnEmptyAtlasRect) {
    DisplayScene s;
    s.image(s.canvas("Screen"), "Mystery", {0, 0}, {100, 100}).get<Image>()->picture = "unicorn";
    DisplayList list = buildDisplayList(s.world);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Picture);
    EXPECT_EQ(list.commands[0].atlas.w, 0);
}

TEST(RenderDisplayList, HeldButtonShrinksWithItsChildrenAboutItsCentre) {
    DisplayScene s;
    Object& screen = s.canvas("Screen");
    Button& play = s.button(screen, "Play", {100, 0}, {200, 100});
    Text& label = s.box(play.object(), "Label", {50, 0}, {100, 50}).add<Text>();
    label.setText("Go");
    s.image(screen, "Other", {-300, 0}, {100, 100});

    auto commands = [&] { return buildDisplayList(s.world).commands; };
    // The button is at x 100, so its centre on screen is 640 + 100 = 740 and the press lands in
    // its middle.
    s.pointer(PointerEvent::Kind::Down, {740, 360});
    auto held = commands();
    ASSERT_EQ(held.size(), 3u);
    EXPECT_NEAR(held[0].size.x, 200 * 0.92f, 1e-3);
    EXPECT_NEAR(held[0].centre.x, 740, 1e-3);
    // The child's offset shrinks with the button: 50 * 0.92 = 46, so the label's centre moves from
    // 790 to 786.
    EXPECT_NEAR(held[1].centre.x, 740 + 50 * 0.92f, 1e-3); // the label moves toward the centre
    EXPECT_NEAR(held[1].fontSize, 36 * 0.92f, 1e-3);
    EXPECT_NEAR(held[2].size.x, 100, 1e-3);               // others are untouched
    EXPECT_EQ(play.object().localScale, (Vec3{1, 1, 1})); // a look, not a change of scale

    // Let go over it, it springs a little larger and back.
    s.pointer(PointerEvent::Kind::Up, {740, 360});
    float largest = 0;
    // Each pass measures before it steps, so the frame right after the release counts too. Twenty
    // steps cover a third of a second, by which time the width must have peaked between 210 and
    // 220 and be back at 200.
    for (int f = 0; f < 20; ++f, s.world.step(1.0 / 60))
        largest = std::max(largest, commands()[0].size.x);
    EXPECT_GT(largest, 200 * 1.05f);
    EXPECT_LT(largest, 200 * 1.1f);
    EXPECT_NEAR(commands()[0].size.x, 200, 1e-3);
    EXPECT_EQ(play.object().localScale, (Vec3{1, 1, 1}));

    play.setInteractable(false);
    s.pointer(PointerEvent::Kind::Down, {740, 360});
    EXPECT_NEAR(commands()[0].size.x, 200, 1e-3); // a locked button does not react
}

// The width must hold at 200 in each frame, while the alpha dips below 200 and is back at 255
// after twenty steps.
TEST(RenderDisplayList, WithReducedMotionAClickedButtonDimsAndBackInsteadOfGrowing) {
    DisplayScene s;
    s.world.setReducedMotion(true);
    Object& screen = s.canvas("Screen");
    s.button(screen, "Play", {100, 0}, {200, 100});
    s.pointer(PointerEvent::Kind::Down, {740, 360});
    s.pointer(PointerEvent::Kind::Up, {740, 360});
    int faintest = 255;
    for (int f = 0; f < 20; ++f, s.world.step(1.0 / 60)) {
        // Copies the command, since the list it comes from is a temporary that is gone at the end
        // of this statement.
        DrawCommand c = buildDisplayList(s.world).commands[0];
        EXPECT_NEAR(c.size.x, 200, 1e-3);
        faintest = std::min<int>(faintest, c.color.a);
    }
    EXPECT_LT(faintest, 200);
    EXPECT_EQ(buildDisplayList(s.world).commands[0].color.a, 255);
}

// Parses the output back instead of comparing text, so key order and number formatting don't
// matter, and the line break in the label has to survive escaping. A circle is still of kind rect,
// told apart by its shape.
TEST(RenderDisplayList, JsonDumpCarriesEveryKind) {
    DisplayScene s;
    Object& screen = s.canvas("Screen");
    s.image(screen, "Back", {0, 0}, {1280, 720}).get<Image>()->shape = Shape::Circle;
    s.image(screen, "Bag", {0, 0}, {100, 100}).get<Image>()->picture = "handbag";
    s.box(screen, "Label", {0, 0}, {100, 100}).add<Text>().setText("line\none");
    nlohmann::json j = nlohmann::json::parse(toJson(buildDisplayList(s.world), &s.world));
    ASSERT_EQ(j["commands"].size(), 3u);
    EXPECT_EQ(j["commands"][0]["kind"], "rect");
    EXPECT_EQ(j["commands"][0]["shape"], "circle");
    EXPECT_EQ(j["commands"][0]["size"], nlohmann::json::array({1280, 720}));
    EXPECT_EQ(j["commands"][1]["picture"], "handbag");
    EXPECT_EQ(j["commands"][1]["atlas"], nlohmann::json::array({10, 20, 100, 50}));
    EXPECT_EQ(j["commands"][2]["text"], "line\none");
    EXPECT_EQ(j["commands"][2]["source"], "Screen/Label");
    EXPECT_EQ(j["commands"][2]["color"], nlohmann::json::array({45, 42, 50, 255}));
}

} // namespace
} // namespace eng::test
