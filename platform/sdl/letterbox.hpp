// Where the 1280 x 720 content sits in a window of any shape: as large as fits, centred, with
// bars on the two long sides. Maps both ways between content pixels and output pixels.
#pragma once

#include "engine/core/math.hpp"

#include <algorithm>

namespace host {

struct Letterbox {
    float scale = 1;    // output pixels per content pixel
    eng::Vec2 offset{}; // output pixel of the content's top-left corner
    eng::Vec2 content{1280, 720};

    static Letterbox fit(eng::Vec2 output, eng::Vec2 content) {
        Letterbox l;
        l.content = content;
        if (content.x <= 0 || content.y <= 0 || output.x <= 0 || output.y <= 0) return l;
        l.scale = std::min(output.x / content.x, output.y / content.y);
        l.offset = {(output.x - content.x * l.scale) / 2, (output.y - content.y * l.scale) / 2};
        return l;
    }

    eng::Vec2 toOutput(eng::Vec2 c) const { return offset + c * scale; }
    eng::Vec2 toContent(eng::Vec2 out) const { return (out - offset) * (1.0f / scale); }
};

} // namespace host
