/*
 * Checks how screen pixels, world units and canvas pixels map onto each other for a 1280 by 720
 * view. The camera tests convert points both ways and settle which camera counts as the main one.
 * The canvas tests place UI objects and send their world positions back through a screen mapping,
 * so a wrong placement or scale shows up as a wrong pixel. Each test builds its own UiScene, so no
 * camera carries over.
 */
#include "tests/engine/ui_test_scene.hpp"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// A camera's size is half the height of its view; times the aspect ratio it gives half the width.
constexpr float kHalfWidth = 5.0f * 1280.0f / 720.0f; // 8.888…

struct CornerCase {
    Vec2 screen;
    Vec2 world; // under a camera of size 5 at the origin
};

// The view is 10 units over 720 pixels, so 72 pixels per unit, and screen y grows downwards: (712,
// 432) is 72 right of and 72 below the centre (640, 360), hence (1, -1).
const CornerCase kCorners[] = {
    {{0, 0}, {-kHalfWidth, 5}},      {{1280, 0}, {kHalfWidth, 5}}, {{0, 720}, {-kHalfWidth, -5}},
    {{1280, 720}, {kHalfWidth, -5}}, {{640, 360}, {0, 0}},         {{712, 432}, {1, -1}},
};

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(UiCamera, ScreenAndWorldRoundTrip) {
    struct Setup {
        const char* label;
        Vec3 position;
        float size;
    };
    // The same camera seen three ways: no camera at all (the default), a size 5 camera at the
    // origin, and one moved to (3, 1) and zoomed in to size 2.5.
    for (const Setup& setup : {Setup{"default", {}, 0}, Setup{"origin", {}, 5},
                               Setup{"moved and zoomed", {3, 1, 0}, 2.5f}}) {
        SCOPED_TRACE(setup.label);
        UiScene s;
        ScreenMapping m = screenMapping(s.world);
        if (setup.size > 0) {
            Object& o = s.world.create("Main Camera");
            o.setLocalPosition(setup.position);
            Camera& cam = o.add<Camera>();
            cam.orthographicSize = setup.size;
            // The camera is not marked as main; being the only one is enough.
            ASSERT_EQ(mainCamera(s.world), &cam);
            m = cam.mapping();
        } else {
            ASSERT_EQ(mainCamera(s.world), nullptr);
        }
        // Size 0 in a setup stands for no camera. Size 2.5 gives zoom 0.5, so the corner (8.889,
        // 5) becomes (4.444, 2.5) and, moved by (3, 1), lands on (7.444, 3.5).
        float zoom = setup.size > 0 ? setup.size / 5.0f : 1.0f;
        for (const CornerCase& c : kCorners) {
            Vec2 world = Vec2{c.world.x * zoom, c.world.y * zoom} + setup.position.xy();
            expectNear(m.screenToWorld(c.screen), world);
            expectNear(m.worldToScreen(world), c.screen);
        }
    }
}

TEST(UiCamera, CameraMethodsUseItsObjectsWorldPosition) {
    UiScene s;
    Object& rig = s.world.create("Rig");
    rig.setLocalPosition({2, 0, 0});
    Object& o = s.world.create("Camera", &rig);
    o.setLocalPosition({0, 1, -10});
    Camera& cam = o.add<Camera>();
    expectNear(cam.worldToScreen({2, 1, 0}), {640, 360});
    // Rig and camera add up to (2, 1), so the top edge is at y 1 + 5 = 6. The result lies on the
    // plane z = 0, not at the camera's own -10.
    Vec3 w = cam.screenToWorld({0, 0});
    expectNear(w.xy(), {2 - kHalfWidth, 6});
    EXPECT_EQ(w.z, 0);
}

TEST(UiCamera, MainCameraPrefersTheMarkedLiveActiveOne) {
    UiScene s;
    EXPECT_EQ(mainCamera(s.world), nullptr);
    Camera& first = s.world.create("First").add<Camera>();
    Camera& marked = s.world.create("Marked").add<Camera>();
    marked.isMain = true;
    EXPECT_EQ(mainCamera(s.world), &marked);
    marked.object().setActive(false);
    EXPECT_EQ(mainCamera(s.world), &first);
    first.enabled = false;
    EXPECT_EQ(mainCamera(s.world), nullptr);
}

TEST(UiCanvas, FillsTheCameraViewInCanvasPixels) {
    UiScene s;
    Object& root = s.canvas("Screen");
    EXPECT_TRUE(root.hasRect());
    EXPECT_EQ(root.rectSize(), (Vec2{1280, 720}));
    EXPECT_FLOAT_EQ(root.localScale.x, 10.0f / 720.0f);
    EXPECT_FLOAT_EQ(root.localScale.y, 10.0f / 720.0f);
    Object& child = s.box(root, "Child", {100, 50}, {10, 10});
    expectNear(screenMapping(s.world).worldToScreen(child.worldPosition().xy()), {740, 310});
    // A child anchored to the top-left corner of the canvas.
    Object& corner = s.box(root, "Corner", {0, 0}, {10, 10});
    // Anchor y grows upwards, unlike screen y, so the top is 1.
    corner.rect().anchorMin = corner.rect().anchorMax = {0, 1};
    expectNear(screenMapping(s.world).worldToScreen(corner.worldPosition().xy()), {0, 0});
}

TEST(UiCanvas, SitsOnItsRenderingCamera) {
    UiScene s;
    Object& camObject = s.world.create("Camera");
    camObject.setLocalPosition({4, -1, 0});
    Camera& cam = camObject.add<Camera>();
    cam.orthographicSize = 2.5f;
    Object& root = s.world.create("Screen");
    Canvas& canvas = root.add<Canvas>();
    // Not set yet: the main camera is used.
    expectNear(root.worldPosition().xy(), {4, -1});
    // Size 2.5 shows 5 units over the canvas's 720 pixels; the second camera below keeps the
    // default size and shows 10.
    EXPECT_FLOAT_EQ(root.localScale.x, 5.0f / 720.0f);

    Object& other = s.world.create("Other");
    other.setLocalPosition({-2, 0, 0});
    Camera& second = other.add<Camera>();
    canvas.setCamera(&second);
    EXPECT_EQ(canvas.renderingCamera(), &second);
    expectNear(root.worldPosition().xy(), {-2, 0});
    EXPECT_FLOAT_EQ(root.localScale.x, 10.0f / 720.0f);

    // It follows the camera when the camera moves.
    other.setLocalPosition({-1, 2, 0});
    s.world.step(1.0 / 60);
    expectNear(root.worldPosition().xy(), {-1, 2});
}

TEST(UiCanvas, ANestedCanvasIsPlacedByItsParent) {
    UiScene s;
    Object& root = s.canvas("Screen");
    Object& popup = s.box(root, "Popup", {100, 0}, {300, 200});
    popup.add<Canvas>().sortingOrder = 4;
    EXPECT_EQ(popup.rectSize(), (Vec2{300, 200}));
    // A root canvas would be scaled to 10/720 here. A nested one keeps scale 1, or its content
    // would be shrunk twice.
    EXPECT_EQ(popup.localScale.x, 1.0f);
    expectNear(screenMapping(s.world).worldToScreen(popup.worldPosition().xy()), {740, 360});
}

} // namespace
} // namespace eng::test
