// Triangles for one draw command: the command's rectangle (or the rounded rectangle or ellipse
// inside it) placed at its centre, turned, mirrored and letterboxed into output pixels. Rounded
// and round outlines get a one-pixel fading rim so their edges look smooth.
#pragma once

#include "engine/core/math.hpp"
#include "engine/render/display_list.hpp"
#include "platform/sdl/letterbox.hpp"

#include <SDL.h>

#include <vector>

namespace host {

struct Triangles {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// Content pixels of the command's own frame (origin at its centre, x right, y down) to output
// pixels.
class CommandFrame {
  public:
    CommandFrame(const eng::DrawCommand& cmd, const Letterbox& box);
    SDL_FPoint toOutput(eng::Vec2 local) const;

  private:
    eng::Vec2 centre_;
    float cos_, sin_, mirror_;
    Letterbox box_;
};

// A filled shape in one colour.
Triangles shapeTriangles(const eng::DrawCommand& cmd, const Letterbox& box);

// A textured rectangle of `size` (content pixels) whose top-left corner is at `topLeft` in the
// command's frame, showing texture coordinates u0..u1, v0..v1.
Triangles texturedQuad(const eng::DrawCommand& cmd, const Letterbox& box, eng::Vec2 topLeft,
                       eng::Vec2 size, SDL_FRect uv);

} // namespace host
