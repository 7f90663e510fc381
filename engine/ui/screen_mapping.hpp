// How an orthographic camera maps world units onto content pixels (origin top left, y down).
// The default mapping, used when a world has no camera, is 10 units high centred on the origin.
// The camera's size is authored for the design height: a taller screen shows more of the world
// at the same pixels per unit, and so does a wider one.
#pragma once

#include "engine/core/math.hpp"

namespace eng {

struct ScreenMapping {
    static constexpr float kDefaultSize = 5.0f; // half the height in world units

    Vec2 centre{};
    float orthographicSize = kDefaultSize;
    Vec2 screen{1280, 720};
    Vec2 design{1280, 720};

    float pixelsPerUnit() const { return design.y / (2.0f * orthographicSize); }
    Affine2 worldToScreenMatrix() const {
        float k = pixelsPerUnit();
        return {k, 0, 0, -k, screen.x / 2 - centre.x * k, screen.y / 2 + centre.y * k};
    }
    Vec2 worldToScreen(Vec2 world) const { return worldToScreenMatrix().apply(world); }
    Vec2 screenToWorld(Vec2 pixel) const { return worldToScreenMatrix().inverse().apply(pixel); }
};

// Content is laid out in canvas pixels at the reference height of 720, over which the default
// camera shows 2 * kDefaultSize world units: one world unit is 72 canvas pixels. (The level
// generator, tools/make_level_content.py, reads this line too.)
inline constexpr int kCanvasPixelsPerUnit = 72;
inline constexpr float kWorldUnitsPerCanvasPixel = 1.0f / kCanvasPixelsPerUnit;
static_assert(kCanvasPixelsPerUnit * 2 * ScreenMapping::kDefaultSize == 720);

} // namespace eng
