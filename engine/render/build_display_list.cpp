#include "engine/core/world.hpp"
#include "engine/render/display_list.hpp"
#include "engine/render/picture_catalog.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/text.hpp"

#include <cmath>

namespace eng {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The held button shrinks, with everything on it, about its centre.
struct PressLook {
    const Object* button = nullptr;
    Vec2 centre;
    float scale = 1;

    bool covers(const Object& o) const {
        for (const Object* p = &o; p; p = p->parent())
            if (p == button) return true;
        return false;
    }
};

PressLook pressLook(const World& world) {
    Object* pressed = world.input().pressedButton();
    if (!pressed) return {};
    Button* b = buttonOf(*pressed);
    const Canvas* canvas = canvasOf(*pressed);
    ScreenMapping m = canvas ? canvas->mapping() : screenMapping(world);
    Rect r = graphicRect(*pressed);
    Vec2 c = localToScreen(*pressed, m).apply({r.x + r.w / 2, r.y + r.h / 2});
    return {pressed, c, b->pressScale};
}

// Fills the placement of `cmd` from `r` (object units) seen through `m`; false when it has no
// area on screen.
bool place(DrawCommand& cmd, const Affine2& m, Rect r, bool mirroredInWorld) {
    Vec2 across = m.applyVector({r.w, 0});
    Vec2 up = m.applyVector({0, r.h});
    cmd.size = {length(across), length(up)};
    if (cmd.size.x <= 0 || cmd.size.y <= 0) return false;
    cmd.centre = m.apply({r.x + r.w / 2, r.y + r.h / 2});
    cmd.mirrored = mirroredInWorld;
    // Mirrored, the picture's right edge points the other way: turn to the unmirrored one.
    Vec2 right = mirroredInWorld ? Vec2{-across.x, -across.y} : across;
    float deg = std::atan2(right.y, right.x) * kDegrees;
    cmd.rotation = std::fabs(deg) < 1e-3f ? 0.0f : deg;
    return true;
}

// Shrinks `r` about its centre to the proportions of a picture of size w x h.
Rect fitAspect(Rect r, float w, float h) {
    if (w <= 0 || h <= 0 || r.w <= 0 || r.h <= 0) return r;
    float aspect = w / h;
    Rect out = r;
    if (r.w / r.h > aspect)
        out.w = r.h * aspect;
    else
        out.h = r.w / aspect;
    out.x = r.x + (r.w - out.w) / 2;
    out.y = r.y + (r.h - out.h) / 2;
    return out;
}

} // namespace

DisplayList buildDisplayList(const World& world) {
    DisplayList list;
    const PressLook press = pressLook(world);
    const PictureCatalog& pictures = pictureCatalog(world);
    for (const Graphic& g : graphicsInDrawOrder(world)) {
        const Object& o = *g.object;
        Affine2 toWorld = o.worldMatrix();
        Affine2 m = g.mapping.worldToScreenMatrix() * toWorld;
        bool mirrored = toWorld.a * toWorld.d - toWorld.b * toWorld.c < 0;
        Rect r = graphicRect(o);
        // Screen pixels per one of the object's pixels (an object without a layout rectangle
        // measures in world units; its pixels are those of the reference canvas).
        float unitPx = length(m.applyVector({0, 1}));
        if (!o.hasRect()) unitPx *= kWorldUnitsPerCanvasPixel;

        DrawCommand cmd;
        cmd.source = o.id();
        if (auto* image = componentAs<Image>(g.component)) {
            if (image->color.a == 0) continue;
            cmd.color = image->color;
            if (image->picture.empty()) {
                cmd.kind = DrawCommand::Kind::Rect;
                cmd.shape = image->shape;
                if (cmd.shape == Shape::Rounded) cmd.cornerRadius = image->cornerRadius * unitPx;
            } else {
                cmd.kind = DrawCommand::Kind::Picture;
                cmd.picture = image->picture;
                if (const PictureInfo* info = pictures.find(image->picture)) {
                    cmd.atlas = info->atlas;
                    if (image->preserveAspect) r = fitAspect(r, info->width, info->height);
                }
            }
        } else if (auto* text = componentAs<Text>(g.component)) {
            if (text->color.a == 0 || text->text().empty()) continue;
            cmd.kind = DrawCommand::Kind::Text;
            cmd.color = text->color;
            cmd.text = text->text();
            cmd.fontSize = text->fontSize * unitPx;
            cmd.bold = text->bold;
            cmd.alignment = text->alignment;
        } else {
            continue;
        }
        if (!place(cmd, m, r, mirrored)) continue;
        if (press.button && press.covers(o)) {
            cmd.centre = press.centre + (cmd.centre - press.centre) * press.scale;
            cmd.size = cmd.size * press.scale;
            cmd.cornerRadius *= press.scale;
            cmd.fontSize *= press.scale;
        }
        list.commands.push_back(std::move(cmd));
    }
    return list;
}

} // namespace eng
