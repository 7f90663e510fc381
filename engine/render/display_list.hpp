// The display list: what one frame shows, as plain draw commands in content pixels, bottom
// first. The desktop window, the headless PNG renderer and the web page all draw it the same
// way: for each command, move to `centre`, turn by `rotation` degrees clockwise, mirror
// horizontally when `mirrored`, and fill `size` centred there.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/render/draw_style.hpp"

#include <string>
#include <vector>

namespace eng {

class World;

struct DrawCommand {
    enum class Kind { Rect, Picture, Text };
    Kind kind = Kind::Rect;
    Vec2 centre;        // content pixels, origin top left, y down
    Vec2 size;          // content pixels
    float rotation = 0; // degrees, clockwise on screen
    bool mirrored = false;
    Color color; // fill, tint of the picture, or colour of the text

    Shape shape = Shape::Rect; // Rect
    float cornerRadius = 0;    // Rect with Shape::Rounded, content pixels

    std::string picture; // Picture
    Rect atlas; // Picture: source rectangle in the atlas; empty when the picture is unknown

    std::string text;   // Text, laid out inside `size`
    float fontSize = 0; // content pixels
    bool bold = false;
    TextAlign alignment = TextAlign::Center;

    ObjectId source; // the object that asked for it
};

struct DisplayList {
    std::vector<DrawCommand> commands;
};

DisplayList buildDisplayList(const World& world);

// One command a line, for test assertions and logs:
//   rect Root/Panel centre=640,360 size=1280,720 rot=0 color=#ffffffff shape=rounded radius=12
// Paths come from `world` when given (objects already removed show as "?").
std::string toText(const DisplayList& list, const World* world = nullptr);
// {"commands": [{"kind": "picture", "centre": [640, 360], ...}, ...]} for the web front end.
std::string toJson(const DisplayList& list, const World* world = nullptr);

} // namespace eng
