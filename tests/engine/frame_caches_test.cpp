// What the frame keeps from one frame to the next must never go stale: each object's cached
// placement, and what the per-frame passes know of the subtrees with nothing to update or to
// draw.
#include "engine/render/display_list.hpp"
#include "tests/engine/ui_test_scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eng::test {
namespace {

// The placement worked out from scratch, without any cache: the local matrices from the top.
Affine2 uncachedWorld(const Object& o) {
    return o.parent() ? uncachedWorld(*o.parent()) * o.localMatrix() : o.localMatrix();
}
float uncachedDepth(const Object& o) {
    return o.localPosition().z + (o.parent() ? uncachedDepth(*o.parent()) : 0.0f);
}

void expectSamePlacement(const Object& o, const char* label) {
    Affine2 cached = o.worldMatrix();
    Affine2 fresh = uncachedWorld(o);
    EXPECT_EQ(cached.a, fresh.a) << label;
    EXPECT_EQ(cached.b, fresh.b) << label;
    EXPECT_EQ(cached.c, fresh.c) << label;
    EXPECT_EQ(cached.d, fresh.d) << label;
    EXPECT_EQ(cached.tx, fresh.tx) << label;
    EXPECT_EQ(cached.ty, fresh.ty) << label;
    Vec3 p = o.worldPosition();
    EXPECT_EQ(p.x, fresh.tx) << label;
    EXPECT_EQ(p.y, fresh.ty) << label;
    EXPECT_EQ(p.z, uncachedDepth(o)) << label;
}

TEST(FrameCaches, APlacementFollowsEveryChangeOfItsOwnAndOfEveryObjectAbove) {
    struct Tree {
        Object& top;
        Object& middle;
        Object& leaf;
        Object& other; // another top-level object
    };
    const std::vector<std::pair<const char*, std::function<void(World&, Tree&)>>> changes = {
        {"the leaf's anchored position",
         [](World&, Tree& t) { t.leaf.rect().anchoredPosition.x += 7; }},
        {"the leaf's size",
         [](World&, Tree& t) {
             t.leaf.rect().sizeDelta = {13, 9};
         }},
        {"the leaf's anchors",
         [](World&, Tree& t) {
             t.leaf.rect().anchorMax = {1, 1};
         }},
        {"the leaf's pivot",
         [](World&, Tree& t) {
             t.leaf.rect().pivot = {0, 1};
         }},
        {"the leaf's scale",
         [](World&, Tree& t) {
             t.leaf.localScale = {2, -1, 1};
         }},
        {"the leaf's turn",
         [](World&, Tree& t) {
             t.leaf.localEuler = {0, 40, 30};
         }},
        {"the leaf's depth",
         [](World&, Tree& t) {
             t.leaf.setLocalPosition({5, 6, -3});
         }},
        {"the middle's size", [](World&, Tree& t) { t.middle.rect().sizeDelta.x += 50; }},
        {"the middle's pivot",
         [](World&, Tree& t) {
             t.middle.rect().pivot = {1, 0};
         }},
        {"the leaf moves under a parent without a rectangle",
         [](World& w, Tree& t) {
             Object& plain = w.create("Plain", &t.top);
             plain.setLocalPosition({3, 4, 2});
             w.setParent(t.leaf, &plain, false);
         }},
        {"the top moves",
         [](World&, Tree& t) {
             t.top.setLocalPosition({-2, 1, 4});
         }},
        {"the top turns", [](World&, Tree& t) { t.top.localEuler.z = 90; }},
        {"the top is scaled",
         [](World&, Tree& t) {
             t.top.localScale = {0.5f, 3, 1};
         }},
        {"the middle moves to another parent",
         [](World& w, Tree& t) { w.setParent(t.middle, &t.other, false); }},
        {"the middle moves to the top level",
         [](World& w, Tree& t) { w.setParent(t.middle, nullptr, false); }},
        {"the leaf moves keeping its world placement",
         [](World& w, Tree& t) { w.setParent(t.leaf, &t.other, true); }},
    };
    for (const auto& [label, change] : changes) {
        UiScene s;
        Object& top = s.canvas("Top");
        top.setLocalPosition({1, 2, 3});
        Object& middle = s.box(top, "Middle", {40, -20}, {300, 200});
        middle.rect().anchorMin = {0, 0};
        middle.setLocalPosition({40, -20, 1});
        Object& leaf = s.image(middle, "Leaf", {10, 5}, {60, 30});
        Object& other = s.world.create("Other");
        other.setLocalPosition({8, -8, 10});
        other.localEuler.z = 45;
        other.setRect({});
        Tree tree{top, middle, leaf, other};
        // Warm every cache: a frame, a display list, and a placement read.
        s.world.step(1.0 / 60);
        DisplayList list;
        buildDisplayList(s.world, list);
        expectSamePlacement(leaf, label);

        change(s.world, tree);
        expectSamePlacement(leaf, label);
        expectSamePlacement(middle, label);
        // The display list, built into the kept list, sees the change as a fresh list does.
        buildDisplayList(s.world, list);
        EXPECT_EQ(toText(list, &s.world), toText(buildDisplayList(s.world), &s.world)) << label;
        s.world.step(1.0 / 60);
        expectSamePlacement(leaf, label);
    }
}

// Counts its frames in a shared journal, by object name.
struct Ticker : ComponentOf<Ticker> {
    static constexpr const char* kTypeName = "Ticker";
    static inline std::vector<std::string>* journal = nullptr;
    void update() override {
        if (journal) journal->push_back(object().name);
    }
};

// Does nothing each frame.
struct Quiet : ComponentOf<Quiet> {
    static constexpr const char* kTypeName = "Quiet";
};

TEST(FrameCaches, WorkThatJoinsASubtreeWithNothingToUpdateIsUpdatedFromTheNextFrame) {
    struct Quarter {
        Object& quiet;      // a deep subtree with no per-frame work at all
        Object& quietLeaf;  // its deepest object
        Object& busy;       // a top-level object with a ticker
        Object& ticking;    // a template with a ticker on its child
        Object& lonelyLeaf; // a quiet object outside `quiet`
    };
    const std::vector<std::pair<const char*, std::function<void(World&, Quarter&)>>> joins = {
        {"a ticker added to the deepest object",
         [](World&, Quarter& q) { q.quietLeaf.add<Ticker>(); }},
        {"a new ticking child",
         [](World& w, Quarter& q) { w.create("New", &q.quietLeaf).add<Ticker>(); }},
        {"a ticking object moved in",
         [](World& w, Quarter& q) { w.setParent(q.busy, &q.quietLeaf); }},
        {"a quiet object moved in, then given a ticker",
         [](World& w, Quarter& q) {
             w.setParent(q.lonelyLeaf, &q.quietLeaf);
             q.lonelyLeaf.add<Ticker>();
         }},
        {"a ticking copy placed under it",
         [](World& w, Quarter& q) {
             w.instantiate(q.ticking, {0, 0, 0}, q.quietLeaf);
         }},
    };
    std::vector<std::string> journal;
    Ticker::journal = &journal;
    for (const auto& [label, join] : joins) {
        UiScene s;
        World& w = s.world;
        Object& quiet = w.create("Quiet");
        Object& a = w.create("A", &quiet);
        a.add<Quiet>();
        Object& b = w.create("B", &a);
        Object& quietLeaf = w.create("QuietLeaf", &b);
        Object& busy = w.create("Busy");
        busy.add<Ticker>();
        Object& ticking = w.create("Ticking", nullptr, true);
        w.create("Tick", &ticking).add<Ticker>();
        Object& lonely = w.create("Lonely");
        Object& lonelyLeaf = w.create("LonelyLeaf", &lonely);
        Quarter q{quiet, quietLeaf, busy, ticking, lonelyLeaf};
        // Two frames, so the update pass has learnt what is quiet.
        w.step(1.0 / 60);
        w.step(1.0 / 60);
        journal.clear();
        w.step(1.0 / 60);
        EXPECT_EQ(journal, (std::vector<std::string>{"Busy"})) << label;

        join(w, q);
        w.step(1.0 / 60); // the first frame of a new component is its start
        journal.clear();
        w.step(1.0 / 60);
        std::vector<std::string> expected;
        // Tree order: the quiet subtree comes first, then whatever is still at the top.
        for (Object* o = &quietLeaf; o; o = o->children().empty() ? nullptr : o->children()[0])
            if (o->get<Ticker>()) expected.push_back(o->name);
        if (busy.parent() == nullptr) expected.push_back("Busy");
        EXPECT_EQ(journal, expected) << label;
    }
    Ticker::journal = nullptr;
}

TEST(FrameCaches, AGraphicAddedToAnObjectAlreadyDrawnShowsAndACopyDrawsToo) {
    UiScene s;
    Object& screen = s.canvas("Screen");
    Object& plain = s.box(screen, "Plain", {0, 0}, {100, 100});
    Object& shelf = s.world.create("Shelf", nullptr, true);
    shelf.add<Canvas>();
    s.image(shelf, "Good", {50, 0}, {20, 20});
    DisplayList list;
    s.world.step(1.0 / 60);
    buildDisplayList(s.world, list);
    EXPECT_TRUE(list.commands.empty());

    plain.add<Text>().setText("now");
    buildDisplayList(s.world, list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].text, "now");

    plain.add<Image>();
    s.world.instantiate(shelf);
    // Under a subtree that drew nothing so far: a new image, and one moved in.
    Object& bare = s.box(screen, "Bare", {0, 0}, {10, 10});
    Object& deep = s.box(bare, "Deep", {0, 0}, {10, 10});
    buildDisplayList(s.world, list);
    s.image(deep, "New", {-100, 0}, {10, 10});
    Object& moved = s.image(s.canvas("Other"), "Moved", {100, 0}, {10, 10});
    buildDisplayList(s.world, list);
    s.world.setParent(moved, &deep, false);
    buildDisplayList(s.world, list);
    EXPECT_EQ(
        toText(list, &s.world),
        "text Screen/Plain centre=640,360 size=100,100 rot=0 color=#2d2a32ff font=36 "
        "align=center text=\"now\"\n"
        "rect Screen/Plain centre=640,360 size=100,100 rot=0 color=#ffffffff shape=rect\n"
        "rect Screen/Bare/Deep/New centre=540,360 size=10,10 rot=0 color=#ffffffff "
        "shape=rect\n"
        "rect Screen/Bare/Deep/Moved centre=740,360 size=10,10 rot=0 color=#ffffffff "
        "shape=rect\n"
        "rect Shelf(Clone)/Good centre=690,360 size=20,20 rot=0 color=#ffffffff shape=rect\n");
}

} // namespace
} // namespace eng::test
