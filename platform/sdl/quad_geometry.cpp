/*
 * Turns a draw command into vertices and triangle indices in output pixels. A shape is first laid
 * out around the command's centre in content pixels, as an outline with normals when it is round
 * or rounded and as four corners otherwise; CommandFrame then mirrors, turns and letterboxes each
 * point. The letterbox's scale, output pixels per content pixel, decides how finely curves are cut
 * and how wide the fading rim is.
 */
#include "platform/sdl/quad_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Color sdlColor(eng::Color c, float alphaScale = 1) {
    return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(c.a * alphaScale))};
}

// Points of the outline, counter-clockwise on screen, each with its outward direction.
struct Outline {
    std::vector<eng::Vec2> points;
    std::vector<eng::Vec2> normals;
};

// One segment for every two output pixels of radius, from 3 to 24 per quarter turn: radius 20
// gives 10, while radius 4 would give 2 and is raised to 3.
int arcSegments(float radiusOutputPixels) {
    return std::clamp(static_cast<int>(std::ceil(radiusOutputPixels / 2)), 3, 24);
}

Outline roundedOutline(eng::Vec2 half, float radius, float scale) {
    Outline o;
    int n = arcSegments(radius * scale);
    // Corner centres from the bottom right around; each corner sweeps a quarter turn.
    const eng::Vec2 corners[4] = {{half.x - radius, half.y - radius},
                                  {-half.x + radius, half.y - radius},
                                  {-half.x + radius, -half.y + radius},
                                  {half.x - radius, -half.y + radius}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= n; ++i) {
            // Both ends of the quarter turn are included, so a corner has n + 1 points and the
            // next corner starts in the direction this one ended; the join between the two is the
            // straight side.
            float a = (c + static_cast<float>(i) / n) * kPi / 2;
            eng::Vec2 dir{std::cos(a), std::sin(a)};
            o.points.push_back(corners[c] + dir * radius);
            o.normals.push_back(dir);
        }
    }
    return o;
}

Outline ellipseOutline(eng::Vec2 half, float scale) {
    Outline o;
    int n = 4 * arcSegments(std::max(half.x, half.y) * scale);
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        float cs = std::cos(a), sn = std::sin(a);
        o.points.push_back({half.x * cs, half.y * sn});
        // An ellipse's normal is not the direction from its centre. This is the gradient (cs /
        // half.x, sn / half.y) multiplied by half.x * half.y, which avoids dividing by a zero half
        // size. With half {2, 1} at 45 degrees it is about (0.71, 1.41), leaning towards the
        // flatter side.
        eng::Vec2 normal{half.y * cs, half.x * sn};
        float len = std::sqrt(normal.x * normal.x + normal.y * normal.y);
        o.normals.push_back(len > 0 ? normal * (1 / len) : eng::Vec2{cs, sn});
    }
    return o;
}

// A fan from the centre over the outline, and a rim fading to clear one output pixel outside.
Triangles fill(const Outline& o, const CommandFrame& frame, eng::Color color, float scale) {
    Triangles t;
    // The rim's outer colour differs only in its alpha, so the edge fades without shifting towards
    // black.
    SDL_Color solid = sdlColor(color), clear = sdlColor(color, 0);
    const int n = static_cast<int>(o.points.size());
    t.vertices.push_back({frame.toOutput({0, 0}), solid, {0, 0}});
    for (int i = 0; i < n; ++i)
        t.vertices.push_back({frame.toOutput(o.points[i]), solid, {0, 0}});
    float rim = 1.0f / scale;
    for (int i = 0; i < n; ++i)
        t.vertices.push_back({frame.toOutput(o.points[i] + o.normals[i] * rim), clear, {0, 0}});
    for (int i = 0; i < n; ++i) {
        // Vertex 0 is the centre, 1..n the outline and n + 1..2n the rim; each step adds one fan
        // triangle and two rim triangles. The % n closes the ring: with n = 12 and i = 11, a = 12,
        // b = 1, oa = 24 and ob = 13.
        int a = 1 + i, b = 1 + (i + 1) % n, oa = 1 + n + i, ob = 1 + n + (i + 1) % n;
        t.indices.insert(t.indices.end(), {0, a, b, a, oa, ob, a, ob, b});
    }
    return t;
}

} // namespace

CommandFrame::CommandFrame(const eng::DrawCommand& cmd, const Letterbox& box)
    : centre_(cmd.centre), cos_(std::cos(cmd.rotation * kPi / 180)),
      sin_(std::sin(cmd.rotation * kPi / 180)), mirror_(cmd.mirrored ? -1.0f : 1.0f), box_(box) {}

SDL_FPoint CommandFrame::toOutput(eng::Vec2 local) const {
    // Mirroring comes before turning, so the flip is across the command's own upright axis
    // whatever its rotation.
    float x = local.x * mirror_, y = local.y;
    // Clockwise on screen, with y pointing down.
    eng::Vec2 turned{x * cos_ - y * sin_, x * sin_ + y * cos_};
    eng::Vec2 out = box_.toOutput(centre_ + turned);
    return {out.x, out.y};
}

Triangles shapeTriangles(const eng::DrawCommand& cmd, const Letterbox& box) {
    CommandFrame frame(cmd, box);
    eng::Vec2 half = cmd.size * 0.5f;
    // A larger radius would push the corner centres past each other: a 100 x 40 rectangle asking
    // for 30 gets 20, which makes its short sides half circles.
    float radius = std::min({cmd.cornerRadius, half.x, half.y});
    if (cmd.shape == eng::Shape::Circle)
        return fill(ellipseOutline(half, box.scale), frame, cmd.color, box.scale);
    if (cmd.shape == eng::Shape::Rounded && radius > 0)
        return fill(roundedOutline(half, radius, box.scale), frame, cmd.color, box.scale);
    Triangles t;
    SDL_Color c = sdlColor(cmd.color);
    for (eng::Vec2 p : {eng::Vec2{-half.x, -half.y}, eng::Vec2{half.x, -half.y},
                        eng::Vec2{half.x, half.y}, eng::Vec2{-half.x, half.y}})
        t.vertices.push_back({frame.toOutput(p), c, {0, 0}});
    t.indices = {0, 1, 2, 0, 2, 3};
    return t;
}

Triangles texturedQuad(const eng::DrawCommand& cmd, const Letterbox& box, eng::Vec2 topLeft,
                       eng::Vec2 size, SDL_FRect uv) {
    CommandFrame frame(cmd, box);
    SDL_Color c = sdlColor(cmd.color);
    Triangles t;
    // Mirroring moves the positions but leaves the texture coordinates with their corners, so the
    // picture itself comes out flipped.
    t.vertices = {
        {frame.toOutput(topLeft), c, {uv.x, uv.y}},
        {frame.toOutput(topLeft + eng::Vec2{size.x, 0}), c, {uv.x + uv.w, uv.y}},
        {frame.toOutput(topLeft + size), c, {uv.x + uv.w, uv.y + uv.h}},
        {frame.toOutput(topLeft + eng::Vec2{0, size.y}), c, {uv.x, uv.y + uv.h}},
    };
    t.indices = {0, 1, 2, 0, 2, 3};
    return t;
}

} // namespace host
