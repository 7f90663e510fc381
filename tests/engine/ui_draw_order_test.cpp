// The draw order the hit tests read: canvases by sorting order (equal orders in tree order),
// each graphic with the nearest enabled canvas above it, inactive parts left out.
#include "engine/ui/camera.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/hit_from_top.hpp"
#include "tests/engine/ui_test_scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eng::test {
namespace {

struct DrawOrderCase {
    const char* label;
    std::function<void(UiScene&)> build;
    std::vector<std::string> expected; // names, bottom first
};

// A canvas over the screen with a picture, a canvas inside it that sorts its own part, and a
// switched-off canvas inside that one (its pictures belong to the one above it).
void nestedCanvases(UiScene& s, int outerOrder, int innerOrder) {
    Object& outer = s.canvas("Outer", outerOrder);
    s.image(outer, "outerPicture", {0, 0}, {10, 10});
    Object& inner = s.box(outer, "Inner", {0, 0}, {100, 100});
    inner.add<Canvas>().sortingOrder = innerOrder;
    s.image(inner, "innerPicture", {0, 0}, {10, 10});
    Object& off = s.box(inner, "Off", {0, 0}, {50, 50});
    off.add<Canvas>().enabled = false;
    off.get<Canvas>()->sortingOrder = -50;
    s.image(off, "offPicture", {0, 0}, {10, 10});
    s.image(outer, "lastPicture", {0, 0}, {10, 10});
}

const DrawOrderCase kDrawOrders[] = {
    {"orders already rising in tree order",
     [](UiScene& s) {
         s.world.create("Sprite").add<Image>();
         nestedCanvases(s, 1, 3);
         // a canvas of its own camera, looking elsewhere than the main one
         s.world.create("Main").add<Camera>().isMain = true;
         Object& eye = s.world.create("Eye");
         eye.setLocalPosition({3, 0, 0});
         eye.add<Camera>();
         Object& top = s.canvas("Top", 3);
         top.get<Canvas>()->camera.object = eye.id();
         s.image(top, "topPicture", {0, 0}, {10, 10});
     },
     {"Sprite", "outerPicture", "lastPicture", "innerPicture", "offPicture", "topPicture"}},
    {"a later canvas of a lower order goes below, equal orders keep tree order",
     [](UiScene& s) {
         nestedCanvases(s, 2, -1);
         s.image(s.canvas("Low", -1), "lowPicture", {0, 0}, {10, 10});
         s.world.create("Sprite").add<Image>();
     },
     {"innerPicture", "offPicture", "lowPicture", "Sprite", "outerPicture", "lastPicture"}},
    {"inactive objects and disabled graphics are left out",
     [](UiScene& s) {
         nestedCanvases(s, 0, 0);
         s.world.roots().back()->find("Inner")->setActive(false);
         s.world.roots().back()->find("outerPicture")->get<Image>()->enabled = false;
     },
     {"lastPicture"}},
};

TEST(UiDrawOrder, CanvasesBySortingOrderEachGraphicWithItsCanvas) {
    for (const DrawOrderCase& c : kDrawOrders) {
        SCOPED_TRACE(c.label);
        UiScene s;
        c.build(s);
        std::vector<std::string> names;
        for (const Graphic& g : graphicsInDrawOrder(s.world)) {
            names.push_back(g.object->name);
            EXPECT_EQ(g.canvas, canvasOf(*g.object)) << g.object->name;
            ScreenMapping m = g.canvas ? g.canvas->mapping() : screenMapping(s.world);
            EXPECT_EQ(g.mapping.worldToScreenMatrix().apply({1, 1}),
                      m.worldToScreenMatrix().apply({1, 1}))
                << g.object->name;
        }
        EXPECT_EQ(names, c.expected);
    }
}

// Covered, read the long way: down the draw order from the top until the origin.
bool coveredByTheList(const World& world, Vec2 point, const Object& origin) {
    std::vector<Graphic> graphics = graphicsInDrawOrder(world);
    bool cover = false;
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (it->object == &origin) return cover;
        bool inside = false;
        for (const Object* o = it->object; o; o = o->parent())
            inside = inside || o == &origin;
        if (cover || inside || !isRaycastTarget(*it->component)) continue;
        Affine2 m = localToScreen(*it->object, it->mapping);
        if (m.a * m.d - m.b * m.c != 0.0f &&
            graphicRect(*it->object).contains(m.inverse().apply(point)))
            cover = true;
    }
    return true;
}

// Two canvases of one order and one above them, overlapping pictures in each; a picture that
// takes no pointer, a child over its parent, a hidden cover, an origin with no picture, and a
// canvas nested in the first that sorts its part above the rest of its root.
struct LayeredScene : UiScene {
    LayeredScene() {
        Object& low = canvas("Low", 0);
        Object& base = image(low, "base", {0, 0}, {300, 300});
        image(base, "baseChild", {40, 0}, {100, 100});
        image(low, "ghost", {-60, 0}, {120, 120}).get<Image>()->raycastTarget = false;
        Object& same = canvas("Same", 0);
        image(same, "sameLater", {100, 100}, {120, 120});
        box(same, "bare", {0, 0}, {50, 50});
        Object& high = canvas("High", 4);
        image(high, "highCover", {-100, -100}, {120, 120});
        image(high, "hiddenCover", {100, -100}, {120, 120}).setActive(false);
        Object& nested = box(low, "Nested", {0, 0}, {300, 300});
        nested.add<Canvas>().sortingOrder = 2;
        image(nested, "nestedPicture", {-100, 100}, {80, 80});
        image(low, "underNested", {-100, 100}, {60, 60}); // later in the tree, drawn below
        world.step(1.0 / 60);
    }
    std::vector<Vec2> points() const {
        std::vector<Vec2> out;
        for (float x : {-100.0f, -60.0f, 0.0f, 40.0f, 100.0f, 400.0f})
            for (float y : {-100.0f, 0.0f, 100.0f})
                out.push_back(UiScene::screenOf({x, y}));
        return out;
    }
};

TEST(UiDrawOrder, CoveredAtAgreesWithTheDrawOrderForEveryObjectAndPoint) {
    LayeredScene s;
    std::vector<const Object*> origins;
    for (const Object* root : s.world.roots()) {
        std::vector<const Object*> todo{root};
        while (!todo.empty()) {
            const Object* o = todo.back();
            todo.pop_back();
            origins.push_back(o);
            for (const Object* c : o->children())
                todo.push_back(c);
        }
    }
    int covered = 0, clear = 0;
    for (const Object* origin : origins)
        for (Vec2 p : s.points()) {
            bool expected = coveredByTheList(s.world, p, *origin);
            EXPECT_EQ(coveredAt(s.world, p, *origin), expected)
                << origin->name << " at " << p.x << ", " << p.y;
            (expected ? covered : clear)++;
        }
    EXPECT_GT(clear, 10); // the scene tells both answers apart
    EXPECT_GT(covered, 10);
}

// The search from the top finds what the whole draw order finds, also after sorting orders
// change under it (they are read afresh) and canvases come and go.
TEST(UiDrawOrder, TopmostHitAgreesWithTheDrawOrderAsTheLayersChange) {
    LayeredScene s;
    auto canvasNamed = [&](const char* name) {
        for (Object* root : s.world.roots())
            if (Object* o = root->name == name ? root : root->find(name)) return o->get<Canvas>();
        return static_cast<Canvas*>(nullptr);
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"as built", [] {}},
        {"the low canvas raised above all", [&] { canvasNamed("Low")->sortingOrder = 9; }},
        {"the nested canvas lowered below its root",
         [&] { canvasNamed("Nested")->sortingOrder = -3; }},
        {"the nested canvas switched off", [&] { canvasNamed("Nested")->enabled = false; }},
        {"the high screen removed",
         [&] {
             s.world.remove(canvasNamed("High")->object());
             s.world.step(1.0 / 60);
         }},
        {"a new screen on top, made from a copy",
         [&] {
             s.world.instantiate(canvasNamed("Same")->object()).get<Canvas>()->sortingOrder = 7;
             s.world.step(1.0 / 60);
         }},
    };
    int hits = 0, misses = 0;
    for (const auto& [label, change] : changes) {
        SCOPED_TRACE(label);
        change();
        for (Vec2 p : s.points()) {
            Object* expected = topmostHit(graphicsInDrawOrder(s.world), p);
            Object* got = s.world.input().hitTest(p);
            EXPECT_EQ(got, expected)
                << (got ? got->name : "nothing") << " instead of "
                << (expected ? expected->name : "nothing") << " at " << p.x << ", " << p.y;
            (expected ? hits : misses)++;
        }
    }
    EXPECT_GT(hits, 30);
    EXPECT_GT(misses, 3);
}

} // namespace
} // namespace eng::test
