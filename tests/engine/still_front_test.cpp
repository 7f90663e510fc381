#include "engine/render/still_front.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace eng::test {
namespace {

constexpr Vec2 kScreen{1280, 720};

DrawCommand box(float x, float y) {
    DrawCommand c;
    c.centre = {x, y};
    c.size = {60, 60};
    c.color = {20, 120, 200, 255};
    return c;
}

// Eight boxes; `breathing` moves a little every frame, as a resting shopper does.
struct Scene {
    DisplayList list;
    FrameDamage damage;
    StillFront still;
    explicit Scene(std::size_t count = 8) {
        for (std::size_t i = 0; i < count; ++i)
            list.commands.push_back(box(80.0f + 140 * static_cast<float>(i), 300));
    }
    LayerPlan frame() {
        damage.update(list, kScreen);
        return still.plan(damage, list.commands.size());
    }
    void breathe(std::size_t index) { list.commands[index].size.y += 1; }
};

TEST(StillFront, CalmFramesPaintTheUnchangedFrontOnceThenKeepIt) {
    Scene s;
    EXPECT_EQ(s.frame().layered, 0u); // the first frame repaints all
    for (std::size_t i = 1; i < StillFront::kCalmFrames; ++i) {
        s.breathe(5);
        EXPECT_EQ(s.frame().layered, 0u) << "frame " << i;
    }
    s.breathe(5);
    LayerPlan painted = s.frame();
    EXPECT_EQ(painted.layer, LayerPlan::Layer::Paint);
    EXPECT_EQ(painted.layered, 5u);
    for (int i = 0; i < 30; ++i) {
        s.breathe(i % 2 ? 5 : 7);
        LayerPlan p = s.frame();
        EXPECT_EQ(p.layer, LayerPlan::Layer::Keep);
        EXPECT_EQ(p.layered, 5u);
    }
    // Frames in which nothing changes neither keep a layer from coming nor take it away.
    EXPECT_EQ(s.frame().layered, 5u);
}

TEST(StillFront, WhatChangesUnderTheLayerIsPatchedOrGivesTheLayerUp) {
    struct Case {
        const char* what;
        int underFrames; // frames in a row changing box 2, under the layer
        bool lengthChanges;
        bool wholeScreen;
        LayerPlan::Layer first; // the plan of the first such frame
        bool layerAfter;        // a layer still there on the next calm frame
    };
    const Case cases[] = {
        {"a good leaves its shelf for a moment", 1, false, false, LayerPlan::Layer::Patch, true},
        {"the aisle walks", static_cast<int>(StillFront::kMostPatches), false, false,
         LayerPlan::Layer::Patch, false},
        {"a command goes from under the layer", 1, true, false, LayerPlan::Layer::Keep, false},
        {"the page was resized", 1, false, true, LayerPlan::Layer::Keep, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        s.frame();
        for (std::size_t i = 0; i < StillFront::kCalmFrames; ++i) {
            s.breathe(5);
            s.frame();
        }
        for (int i = 0; i < c.underFrames; ++i) {
            if (c.lengthChanges)
                s.list.commands.erase(s.list.commands.begin() + 2);
            else
                s.list.commands[2].centre.y += 4;
            if (c.wholeScreen) s.damage.repaintAll();
            LayerPlan p = s.frame();
            if (i == 0) {
                EXPECT_EQ(p.layer, c.first);
                EXPECT_EQ(p.layered, c.first == LayerPlan::Layer::Patch ? 5u : 0u);
            }
        }
        s.breathe(5);
        EXPECT_EQ(s.frame().layered > 0, c.layerAfter);
    }
}

// Whatever the frames do, a layer the plan keeps holds exactly the list's front: a model of the
// layer (the commands it was painted and patched with) is compared with the list each frame.
TEST(StillFront, AKeptLayerIsAlwaysTheListsFront) {
    std::mt19937 random(7);
    Scene s(12);
    std::vector<DrawCommand> layer;
    int painted = 0, kept = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        std::size_t n = s.list.commands.size();
        switch (random() % 10) {
        case 0: // something under the scenery line changes
            s.list.commands[random() % n].centre.x += 3;
            break;
        case 1:
            if (n > 4) s.list.commands.erase(s.list.commands.begin() + random() % n);
            break;
        case 2:
            s.list.commands.insert(s.list.commands.begin() + random() % n, box(600, 100));
            break;
        case 3:
            if (random() % 8 == 0) s.damage.repaintAll();
            break;
        default: // the usual frame: the top few breathe
            s.breathe(n - 1 - random() % 3);
        }
        LayerPlan p = s.frame();
        const std::vector<DrawCommand>& now = s.list.commands;
        ASSERT_LE(p.layered, now.size());
        if (p.layer != LayerPlan::Layer::Keep) {
            layer.assign(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(p.layered));
            painted += p.layer == LayerPlan::Layer::Paint;
            continue;
        }
        if (p.layered == 0) continue;
        ++kept;
        ASSERT_EQ(layer.size(), p.layered) << "frame " << frame;
        for (std::size_t i = 0; i < p.layered; ++i)
            ASSERT_TRUE(layer[i].centre == now[i].centre && layer[i].size == now[i].size)
                << "frame " << frame << ": layered command " << i << " is stale";
    }
    EXPECT_GT(painted, 10);
    EXPECT_GT(kept, 1000);
}

} // namespace
} // namespace eng::test
