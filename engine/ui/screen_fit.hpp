// How content authored for one screen shape fills a screen of another: the authored size is
// extended along the longer side until it has the screen's shape, within the shapes the content
// is made for (4:3 to 21:9); outside them the extension stops and the host letterboxes the rest.
// The insets keep a screen's cut-outs (a notch, rounded corners) clear of edge controls.
#pragma once

#include "engine/core/math.hpp"

#include <algorithm>

namespace eng {

struct ScreenShapes {
    float narrowest = 4.0f / 3.0f; // width over height
    float widest = 64.0f / 27.0f;  // "21:9" screens are 2560 x 1080
};

// The content size that shows `design` in a screen of `output` pixels with no bars: the same
// height and a wider width, or the same width and a taller height.
inline Vec2 filledContentSize(Vec2 output, Vec2 design, ScreenShapes shapes = {}) {
    if (output.x <= 0 || output.y <= 0 || design.x <= 0 || design.y <= 0) return design;
    const float designShape = design.x / design.y;
    const float shape = std::clamp(output.x / output.y, std::min(shapes.narrowest, designShape),
                                   std::max(shapes.widest, designShape));
    if (shape >= designShape) return {design.y * shape, design.y};
    return {design.x, design.x / shape};
}

// Output-pixel insets as content pixels, for content shown `scale` output pixels per content
// pixel; an inset is never more than a quarter of the content's side.
inline Insets contentInsets(Insets output, float scale, Vec2 content) {
    if (scale <= 0) return {};
    auto in = [scale](float v, float side) { return std::clamp(v / scale, 0.0f, side / 4); };
    return {in(output.left, content.x), in(output.bottom, content.y), in(output.right, content.x),
            in(output.top, content.y)};
}

} // namespace eng
