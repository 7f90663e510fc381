// Content authored at 1280 x 720 on screens of other shapes: the content extends to the screen's
// shape, canvases cover it, edge-anchored controls move to the real edges (and in from a
// notch), centred ones stay in the middle, and the camera keeps its pixels per world unit.
#include "engine/ui/draw_order.hpp"
#include "engine/ui/screen_fit.hpp"
#include "tests/engine/ui_test_scene.hpp"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

TEST(ScreenFit, ContentExtendsAlongTheLongerSideWithinTheShapesItIsMadeFor) {
    struct Case {
        const char* label;
        Vec2 output, content;
    };
    const Case cases[] = {
        {"16:9", {1920, 1080}, {1280, 720}},
        {"a 19.5:9 phone", {2340, 1080}, {1560, 720}},
        {"a phone page", {844, 390}, {1280 * 844.0f / 390 * 9 / 16, 720}},
        {"4:3 tablet", {1024, 768}, {1280, 960}},
        {"21:9 monitor", {2560, 1080}, {720 * 2560.0f / 1080, 720}},
        {"wider than 21:9: bars beyond", {3840, 1080}, {720 * 64.0f / 27, 720}},
        {"portrait: as 4:3, bars beyond", {720, 1280}, {1280, 960}},
        {"no output yet", {0, 0}, {1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Vec2 got = filledContentSize(c.output, {1280, 720});
        EXPECT_NEAR(got.x, c.content.x, 0.01f);
        EXPECT_NEAR(got.y, c.content.y, 0.01f);
    }
}

TEST(ScreenFit, InsetsBecomeContentPixelsAndStayModest) {
    Insets got = contentInsets({88, 42, 88, 0}, 2.0f, {1560, 720});
    EXPECT_EQ(got, (Insets{44, 21, 44, 0}));
    // A page that claims half its width is a cut-out keeps most of the screen.
    EXPECT_EQ(contentInsets({1000, 0, -5, 0}, 1.0f, {1280, 720}), (Insets{320, 0, 0, 0}));
    EXPECT_EQ(contentInsets({10, 10, 10, 10}, 0.0f, {1280, 720}), Insets{});
}

struct Placed {
    const char* name;
    RectLayout rect;
};

RectLayout anchored(Vec2 anchor, Vec2 pos, Vec2 size) {
    RectLayout r;
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return r;
}

// Screen rectangle (content pixels, y down) of an object under a canvas.
Rect onScreen(const Object& o) {
    Affine2 m = localToScreen(o, screenMapping(o.world()));
    Rect r = o.localRect();
    Vec2 a = m.apply({r.x, r.y}), b = m.apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

TEST(ScreenFit, CanvasCoversTheScreenAndAnchorsFollowItsEdges) {
    struct Case {
        const char* label;
        Vec2 screen;
        Insets safe;
    };
    const Case cases[] = {
        {"design", {1280, 720}, {}},
        {"wide", {1560, 720}, {}},
        {"tall", {1280, 960}, {}},
        {"wide with a notch and a home bar", {1560, 720}, {44, 21, 44, 0}},
    };
    const Placed placed[] = {
        {"TopLeft", anchored({0, 1}, {20, -20}, {96, 96})},
        {"BottomRight", anchored({1, 0}, {-28, 28}, {110, 110})},
        {"Centre", anchored({0.5f, 0.5f}, {0, -60}, {280, 280})},
        {"Background", RectLayout::stretched()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UiScene s;
        s.world.setScreenSize(c.screen);
        s.world.setSafeInsets(c.safe);
        Object& screen = s.canvas("Screen");
        for (const Placed& p : placed)
            s.world.create(p.name, &screen).setRect(p.rect);
        s.world.step(1.0 / 60);

        Rect top = onScreen(*screen.find("TopLeft"));
        EXPECT_NEAR(top.x, c.safe.left + 20, 0.01f);
        EXPECT_NEAR(top.y, c.safe.top + 20, 0.01f);
        EXPECT_NEAR(top.w, 96, 0.01f);
        Rect bottom = onScreen(*screen.find("BottomRight"));
        EXPECT_NEAR(bottom.x + bottom.w, c.screen.x - c.safe.right - 28, 0.01f);
        EXPECT_NEAR(bottom.y + bottom.h, c.screen.y - c.safe.bottom - 28, 0.01f);
        Rect centre = onScreen(*screen.find("Centre"));
        EXPECT_NEAR(centre.x + centre.w / 2, c.screen.x / 2, 0.01f);
        EXPECT_NEAR(centre.y + centre.h / 2, c.screen.y / 2 + 60, 0.01f);
        Rect back = onScreen(*screen.find("Background"));
        EXPECT_NEAR(back.x, 0, 0.01f);
        EXPECT_NEAR(back.y, 0, 0.01f);
        EXPECT_NEAR(back.w, c.screen.x, 0.01f);
        EXPECT_NEAR(back.h, c.screen.y, 0.01f);
        // The world keeps its scale: the origin in the middle, 72 pixels a unit.
        ScreenMapping m = screenMapping(s.world);
        Vec2 unit = m.worldToScreen({1, 1});
        EXPECT_NEAR(unit.x, c.screen.x / 2 + 72, 0.01f);
        EXPECT_NEAR(unit.y, c.screen.y / 2 - 72, 0.01f);
    }
}

TEST(ScreenFit, AControlFollowsTheScreenWhenItChangesShape) {
    UiScene s;
    Object& screen = s.canvas("Screen");
    Object& corner = s.world.create("Corner", &screen);
    corner.setRect(anchored({1, 1}, {-20, -20}, {120, 120}));
    s.world.step(1.0 / 60);
    EXPECT_NEAR(onScreen(corner).x, 1280 - 140, 0.01f);
    s.world.setScreenSize({1680, 720});
    s.world.setSafeInsets({0, 0, 30, 0});
    s.world.step(1.0 / 60);
    EXPECT_NEAR(onScreen(corner).x, 1680 - 30 - 140, 0.01f);
}

// A good scrolled past the screen's right edge keeps its corner badge on its own corner: only a
// notch's inset reaches into a child, not the distance the child lies outside the screen.
TEST(ScreenFit, AChildPastTheScreensEdgeKeepsItsCornerChildOnItsCorner) {
    struct Case {
        const char* label;
        float notch;
        float past; // how far the good's right edge lies past the screen's
    };
    const Case cases[] = {
        {"no notch, half out", 0, 60},
        {"no notch, far out", 0, 30000},
        {"a notch, far out", 30, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UiScene s;
        s.world.setSafeInsets({0, 0, c.notch, 0});
        Object& screen = s.canvas("Screen");
        Object& good = s.world.create("Good", &screen);
        good.setRect(anchored({1, 0.5f}, {c.past, 0}, {120, 120}));
        Object& badge = s.world.create("Badge", &good);
        badge.setRect(anchored({1, 1}, {}, {16, 16}));
        s.world.step(1.0 / 60);
        const Rect g = onScreen(good), b = onScreen(badge);
        EXPECT_NEAR(b.x + b.w, g.x + g.w - c.notch, 0.01f);
        EXPECT_NEAR(b.y, g.y, 0.01f);
    }
}

} // namespace
} // namespace eng::test
