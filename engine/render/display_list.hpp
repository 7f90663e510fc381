// The display list: what one frame shows, as plain draw commands in content pixels, bottom
// first. The desktop window, the headless PNG renderer and the web page all draw it the same
// way: for each command, move to `centre`, turn by `rotation` degrees clockwise, mirror
// horizontally when `mirrored`, and fill `size` centred there.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/render/draw_style.hpp"

#include <cstdint>
#include <string_view>
#include <utility>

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

    // Picture and Text name strings of the components that asked for them: valid while the
    // world is not changed, as long as the frame that draws the list.
    std::string_view picture; // Picture
    Rect atlas; // Picture: source rectangle in the atlas; empty when the picture is unknown

    std::string_view text; // Text, laid out inside `size`
    float fontSize = 0;    // content pixels
    bool bold = false;
    TextAlign alignment = TextAlign::Center;

    ObjectId source; // the object that asked for it
};

struct DisplayList {
    std::vector<DrawCommand> commands;
    // Kept between builds so that a list rebuilt every frame allocates nothing once warm.
    struct Scratch {
        std::vector<DrawCommand> commands;
        std::vector<std::int32_t> layers; // the sorting order of each command's canvas
        std::vector<std::int32_t> distinct;
        std::vector<std::pair<const void*, Affine2>> mappings; // per canvas
    } scratch;
};

// One pass down the tree, parents before children, each object's cached world matrix
// refreshed on the way (see Object::refreshPlacement).
DisplayList buildDisplayList(const World& world);
// The same into `list`, reusing its storage: what a host calls every frame.
void buildDisplayList(const World& world, DisplayList& list);

// One command a line, for test assertions and logs:
//   rect Root/Panel centre=640,360 size=1280,720 rot=0 color=#ffffffff shape=rounded radius=12
// Paths come from `world` when given (objects already removed show as "?").
std::string toText(const DisplayList& list, const World* world = nullptr);
// {"commands": [{"kind": "picture", "centre": [640, 360], ...}, ...]} for the web front end.
std::string toJson(const DisplayList& list, const World* world = nullptr);

} // namespace eng
