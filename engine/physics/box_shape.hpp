// BoxShape: a rectangle that takes part in contacts while it is switched on. Its world
// rectangle is the axis-aligned box around the shape's corners taken through the object's
// world matrix, so a turned object touches with its bounding box.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <optional>

namespace eng {

class BoxShape : public ComponentOf<BoxShape> {
  public:
    static constexpr const char* kTypeName = "BoxShape";
    static void describe(Fields<BoxShape>& f) {
        f.field("shapeEnabled", &BoxShape::shapeEnabled)
            .field("size", &BoxShape::size)
            .field("offset", &BoxShape::offset);
    }

    bool shapeEnabled = true;
    // Size in the object's own units; zero takes the object's layout rectangle.
    Vec2 size{};
    // Centre of the shape relative to the object's rectangle (or its origin), own units.
    Vec2 offset{};

    void setShapeEnabled(bool on) { shapeEnabled = on; }
    // Switched on, and the component itself enabled.
    bool takesPart() const { return shapeEnabled && enabled; }

    // It joins the world's list of shapes when it wakes and leaves it when removed.
    void awake() override;
    void onDestroy() override;

    // The shape in the object's own units; none when it has no area (zero size and no rect).
    std::optional<Rect> localBox() const;
    // The axis-aligned world rectangle around the shape; none when it has no area.
    std::optional<Rect> worldBox() const;
};

} // namespace eng
