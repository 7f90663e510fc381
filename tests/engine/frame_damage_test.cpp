/*
 * Exercises FrameDamage, which compares each display list with the one given to the update before
 * and returns the rectangles of the screen that must be painted again. A fresh FrameDamage has
 * nothing to compare with and returns the whole screen, so the tests first call update once for a
 * baseline, then change the list and look at what the next update returns. The expected places
 * mostly come from paintedBounds, the bounds of a command as painted. The last tests check the
 * rule behind it all with random frames, and paintedBounds by itself.
 */
#include "engine/render/frame_damage.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace eng::test {
namespace {

constexpr Vec2 kScreen{1280, 720};

// The position is the centre and not a corner: rect(100, 100) spans 50 to 150 on both axes, before
// any margin for its edges.
DrawCommand rect(float x, float y, float w = 100, float h = 100) {
    DrawCommand c;
    c.centre = {x, y};
    c.size = {w, h};
    c.color = {200, 100, 50, 255};
    return c;
}

// One rectangle alone must hold the whole of r. If r runs from 0 to 10 and two rectangles hold 0
// to 5 and 5 to 10, the answer is false, so this is stricter than asking whether each point is
// covered.
bool covers(const std::vector<Rect>& rects, const Rect& r) {
    for (const Rect& d : rects)
        if (d.x <= r.x && d.y <= r.y && d.x + d.w >= r.x + r.w && d.y + d.h >= r.y + r.h)
            return true;
    return false;
}

// Overlaps are counted twice, so the sum is never less than the area really covered.
float area(const std::vector<Rect>& rects) {
    float a = 0;
    for (const Rect& r : rects)
        a += r.w * r.h;
    return a;
}

// The command looks at the caller's characters and keeps no copy, so the string behind the text
// must outlive the command.
DrawCommand label(std::string_view text) {
    DrawCommand c = rect(640, 400, 300, 60);
    c.kind = DrawCommand::Kind::Text;
    c.text = text;
    c.fontSize = 30;
    return c;
}

// A scene of a background, three boxes apart from each other and a label.
struct Scene {
    // Changing this string changes the label command without touching the list. The command points
    // into this very object, so a Scene is passed by reference and not copied.
    std::string label = "Find five";
    DisplayList list;
    Scene() {
        // The cases below rely on these positions: 0 is the background under everything, 2 the box
        // at (640, 100) and 4 the label on top. The member hides the function of the same name
        // here, hence the qualified call.
        list.commands = {rect(640, 360, 1280, 720), rect(100, 100), rect(640, 100), rect(1100, 600),
                         eng::test::label(label)};
    }
};

TEST(FrameDamage, WholeScreenFirstAndAfterRepaintAllThenNothingWhenNothingChanged) {
    Scene s;
    FrameDamage damage;
    // Held by value, so the later calls of update cannot alter it.
    std::vector<Rect> first = damage.update(s.list, kScreen);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(covers(first, {0, 0, 1280, 720}));
    EXPECT_TRUE(damage.update(s.list, kScreen).empty());
    EXPECT_TRUE(damage.update(s.list, kScreen).empty());
    damage.repaintAll();
    EXPECT_TRUE(covers(damage.update(s.list, kScreen), {0, 0, 1280, 720}));
    EXPECT_TRUE(damage.update(s.list, kScreen).empty());
}

// Each change damages the old and the new place of what changed, and not the far-off boxes.
TEST(FrameDamage, AChangeDamagesWhereTheCommandWasAndIs) {
    // The change is made between two updates. Each rectangle in damaged must lie within a returned
    // one; the returned ones may be larger, within the limits checked at the end of the loop.
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        std::vector<Rect> damaged;
    };
    const Rect box2 = paintedBounds(rect(640, 100));
    const std::vector<Case> cases = {
        {"moved",
         [](Scene& s) { s.list.commands[2].centre.x += 30; },
         {box2, paintedBounds(rect(670, 100))}},
        {"recoloured", [](Scene& s) { s.list.commands[2].color.a = 128; }, {box2}},
        {"turned", [](Scene& s) { s.list.commands[2].rotation = 45; }, {box2, paintedBounds([] {
                                                                            // A box of 100 turned by 45 degrees is about 141
                                                                            // wide, so it reaches some 21 units further out on
                                                                            // each side than the upright one. The old bounds
                                                                            // alone would miss its corners.
                                                                            DrawCommand c =
                                                                                rect(640, 100);
                                                                            c.rotation = 45;
                                                                            return c;
                                                                        }())}},
        {"another picture",
         [](Scene& s) {
             s.list.commands[2].atlas = {10, 0, 20, 20};
         },
         {box2}},
        {"mirrored", [](Scene& s) { s.list.commands[2].mirrored = true; }, {box2}},
        {"gone", [](Scene& s) { s.list.commands.erase(s.list.commands.begin() + 2); }, {box2}},
        {"new in between",
         [](Scene& s) { s.list.commands.insert(s.list.commands.begin() + 2, rect(640, 200)); },
         {paintedBounds(rect(640, 200))}},
        // Something comes while the label at the top changes: the boxes between stay as they were.
        {"new in between and the label changed",
         [](Scene& s) {
             // The boxes behind move up one index. Comparing index by index would pair the box at
             // (640, 100) with the one at (1100, 600) and damage that far-off box, which the loop
             // below forbids. The changed label also leaves no equal command at the end of the
             // list to match from.
             s.list.commands.insert(s.list.commands.begin() + 2, rect(640, 200));
             s.label[0] = 'B';
         },
         {paintedBounds(rect(640, 200)), paintedBounds(label("Find five"))}},
        {"gone and the label changed",
         [](Scene& s) {
             // The box at (1100, 600) slides from index 3 to 2 and must still be recognised as
             // unchanged.
             s.list.commands.erase(s.list.commands.begin() + 2);
             s.label[0] = 'B';
         },
         {box2, paintedBounds(label("Find five"))}},
        // The text's storage is changed where it lies, as a label's text is set again.
        {"text changed in place",
         [](Scene& s) { s.label[0] = 'B'; },
         {paintedBounds(label("Find five"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        FrameDamage damage;
        // The baseline. Without it the update after the change would return the whole screen.
        damage.update(s.list, kScreen);
        c.change(s);
        const std::vector<Rect>& got = damage.update(s.list, kScreen);
        ASSERT_FALSE(got.empty());
        for (const Rect& r : c.damaged)
            EXPECT_TRUE(covers(got, r)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
        // None of the cases changes these two boxes, so any damage reaching them is too much.
        for (const Rect& far : {paintedBounds(rect(100, 100)), paintedBounds(rect(1100, 600))})
            for (const Rect& d : got)
                EXPECT_FALSE(d.overlaps(far)) << "far-off box damaged";
        // A fifth of the screen is 184320 square units, while a box has 10000 and the label's box
        // 18000. Returning the whole screen would satisfy covers, but fails here.
        EXPECT_LT(area(got), 0.2f * kScreen.x * kScreen.y);
    }
}

TEST(FrameDamage, UnchangedCommandsUnderTheDamageAreRepaintedTheOthersNot) {
    Scene s;
    FrameDamage damage;
    damage.update(s.list, kScreen);
    s.list.commands[1].centre.x += 5;
    // The indices given to touchesDamage below belong to the list of this latest update.
    damage.update(s.list, kScreen);
    EXPECT_TRUE(damage.touchesDamage(0));  // the background under it
    EXPECT_TRUE(damage.touchesDamage(1));  // itself
    EXPECT_FALSE(damage.touchesDamage(2)); // far off
    EXPECT_FALSE(damage.touchesDamage(3));
}

TEST(FrameDamage, ManyScatteredChangesStayFewRectanglesCoveringEveryChange) {
    DisplayList list;
    // The centres run from (20, 30) to (1229, 693). Steps of 31 and 17 keep boxes of 10 apart,
    // even after the shift by 3, so there are forty separate places of damage.
    for (int i = 0; i < 40; ++i)
        list.commands.push_back(rect(20.0f + 31 * i, 30.0f + 17 * i, 10, 10));
    FrameDamage damage;
    damage.update(list, kScreen);
    for (DrawCommand& c : list.commands)
        c.centre.y += 3;
    const std::vector<Rect>& got = damage.update(list, kScreen);
    EXPECT_LE(got.size(), FrameDamage::kMostRects);
    for (const DrawCommand& c : list.commands)
        EXPECT_TRUE(covers(got, paintedBounds(c)));
    // Looks at each pair once. With no overlap, no area is repainted twice.
    for (std::size_t a = 0; a < got.size(); ++a)
        for (std::size_t b = a + 1; b < got.size(); ++b)
            EXPECT_FALSE(got[a].overlaps(got[b]));
}

// Wherever the damage does not reach, the same commands cover each point in the same order as
// in the list before: what the page kept there is still right. Random frames add, take away
// and move boxes, several at a time.
TEST(FrameDamage, OutsideTheDamageEveryPointIsCoveredAsBefore) {
    // The fixed seed gives the same numbers on each run.
    std::mt19937 random(3);
    // Commands are told apart by their centres. The result keeps the list's order, so two boxes
    // that swap places over p make a difference even when the set is the same.
    auto coverOf = [](const DisplayList& l, Vec2 p) {
        std::vector<Vec2> out; // the centres of the commands over p, bottom first
        for (const DrawCommand& c : l.commands)
            if (paintedBounds(c).contains(p)) out.push_back(c.centre);
        return out;
    };
    DisplayList list;
    // Boxes of 90 at steps of 40 and 23 overlap their neighbours, so the order of painting matters
    // at many points.
    for (int i = 0; i < 30; ++i)
        list.commands.push_back(rect(40.0f * static_cast<float>(i % 30) + 20,
                                     23.0f * static_cast<float>(i) + 20, 90, 90));
    FrameDamage damage;
    damage.update(list, kScreen);
    for (int frame = 0; frame < 400; ++frame) {
        DisplayList before = list;
        // Makes one to three changes: a draw of 2 runs k through 2, 1 and 0.
        for (int k = static_cast<int>(random() % 3); k >= 0; --k) {
            std::size_t n = list.commands.size();
            std::size_t at = random() % n;
            switch (random() % 3) {
            case 0:
                list.commands.insert(list.commands.begin() + static_cast<std::ptrdiff_t>(at),
                                     rect(static_cast<float>(random() % 1280),
                                          static_cast<float>(random() % 720), 60, 60));
                break;
            case 1:
                // At least ten commands stay, so the remainder by n above never divides by zero.
                if (n > 10)
                    list.commands.erase(list.commands.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            default:
                list.commands[at].centre.y += 7;
            }
        }
        const std::vector<Rect>& got = damage.update(list, kScreen);
        for (int p = 0; p < 200; ++p) {
            Vec2 point{static_cast<float>(random() % 1280), static_cast<float>(random() % 720)};
            bool damaged = false;
            for (const Rect& r : got)
                damaged = damaged || r.contains(point);
            // A damaged point is painted afresh, so only the points outside the damage must match.
            if (damaged) continue;
            ASSERT_EQ(coverOf(before, point), coverOf(list, point))
                << "frame " << frame << " at " << point.x << "," << point.y;
        }
    }
}

TEST(FrameDamage, BoundsHoldTurnedBoxesAndTextRunningPastItsBox) {
    DrawCommand upright = rect(100, 100, 200, 40);
    DrawCommand turned = upright;
    // A quarter turn swaps the sides: 200 x 40 becomes 40 x 200.
    turned.rotation = 90;
    Rect b = paintedBounds(turned);
    EXPECT_NEAR(b.w, 40, 5); // and the antialiased edges
    EXPECT_NEAR(b.h, 200, 5);

    DrawCommand text = rect(100, 100, 40, 20);
    text.kind = DrawCommand::Kind::Text;
    text.fontSize = 20;
    text.text = "Supercalifragilistic and more words";
    Rect t = paintedBounds(text);
    // The word has 20 letters at font size 20, each taken as at least 0.6 of that size: 240 units
    // against a box of 40.
    EXPECT_GE(t.w, 20 * 20 * 0.6f); // the long word, wider than the box
    EXPECT_GE(t.h, 5 * 20);         // five lines, higher than the box
}

} // namespace
} // namespace eng::test
