// Drawing styles shared by the UI components and the display list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// The outline of a plain (picture-less) image: a rectangle, a rectangle with rounded corners,
// or the ellipse inside the rectangle.
enum class Shape : std::int32_t { Rect, Rounded, Circle };

enum class TextAlign : std::int32_t { Left, Center, Right };

// The names content uses for them.
inline std::vector<std::pair<std::string, int>> shapeNames() {
    return {{"rect", 0}, {"rounded", 1}, {"circle", 2}};
}
inline std::vector<std::pair<std::string, int>> textAlignNames() {
    return {{"left", 0}, {"center", 1}, {"right", 2}};
}

inline const char* shapeName(Shape s) {
    switch (s) {
    case Shape::Rounded:
        return "rounded";
    case Shape::Circle:
        return "circle";
    case Shape::Rect:
        break;
    }
    return "rect";
}
inline const char* textAlignName(TextAlign a) {
    switch (a) {
    case TextAlign::Left:
        return "left";
    case TextAlign::Right:
        return "right";
    case TextAlign::Center:
        break;
    }
    return "center";
}

} // namespace eng
