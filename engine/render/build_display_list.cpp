#include "engine/core/world.hpp"
#include "engine/render/display_list.hpp"
#include "engine/render/picture_catalog.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265358979f;

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The held button shrinks, with everything on it, about its centre; let go over it, it springs
// a little larger and back (with reduced motion it dims a little and back instead).
struct PressLook {
    const Object* button = nullptr;
    Vec2 centre;
    float scale = 1;
    float alpha = 1;
};

constexpr double kSpringSeconds = 0.3;
constexpr float kSpringGrowth = 0.08f;
constexpr float kSpringDim = 0.35f;

PressLook pressLook(const World& world) {
    double since = 0;
    Object* pressed = world.input().pressedButton();
    Object* clicked = pressed ? nullptr : world.input().clickedButton(kSpringSeconds, since);
    Object* o = pressed ? pressed : clicked;
    if (!o) return {};
    Button* b = buttonOf(*o);
    const Canvas* canvas = canvasOf(*o);
    ScreenMapping m = canvas ? canvas->mapping() : screenMapping(world);
    Rect r = graphicRect(*o);
    Vec2 c = localToScreen(*o, m).apply({r.x + r.w / 2, r.y + r.h / 2});
    if (pressed) return {pressed, c, b->pressScale, 1};
    const float bump = static_cast<float>(std::sin(3.14159265358979 * since / kSpringSeconds));
    if (world.reducedMotion()) return {clicked, c, 1, 1 - kSpringDim * bump};
    return {clicked, c, 1 + kSpringGrowth * bump, 1};
}

// Fills the placement of `cmd` from `r` (object units) seen through `m`; false when it has no
// area on screen.
bool place(DrawCommand& cmd, const Affine2& m, Rect r, bool mirroredInWorld) {
    Vec2 across = m.applyVector({r.w, 0});
    Vec2 up = m.applyVector({0, r.h});
    // A square root is positive exactly when what it is taken of is: decide before taking it.
    float across2 = across.x * across.x + across.y * across.y;
    float up2 = up.x * up.x + up.y * up.y;
    if (!(across2 > 0) || !(up2 > 0)) return false;
    cmd.size = {std::sqrt(across2), std::sqrt(up2)};
    cmd.centre = m.apply({r.x + r.w / 2, r.y + r.h / 2});
    cmd.mirrored = mirroredInWorld;
    // Mirrored, the picture's right edge points the other way: turn to the unmirrored one.
    Vec2 right = mirroredInWorld ? Vec2{-across.x, -across.y} : across;
    if (right.y == 0 && right.x > 0) { // unturned, as most are: atan2 would say 0
        cmd.rotation = 0;
        return true;
    }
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

// One walk down the tree: what an object inherits from above (its canvas, whether it sits on
// the held button) travels down with it, and each object's world matrix is refreshed from its
// parent's in O(1).
class Builder {
  public:
    Builder(const World& world, DisplayList& list)
        : world_(world), list_(list), scratch_(list.scratch), press_(pressLook(world)),
          pictures_(pictureCatalog(world)), fallback_(screenMapping(world)),
          fallbackToScreen_(fallback_.worldToScreenMatrix()) {}

    void run() {
        list_.commands.clear();
        scratch_.layers.clear();
        scratch_.mappings.clear();
        for (const Object* root : world_.roots())
            visit(*root, nullptr, false);
        sortByCanvasOrder();
    }

  private:
    void visit(const Object& o, const Canvas* canvas, bool pressed) {
        if (!o.activeSelf() || !o.drawsBelow()) return;
        o.refreshPlacement();
        pressed = pressed || &o == press_.button;
        if (o.anyDrawn()) {
            const Canvas* own = nullptr;
            bool graphics = false;
            for (auto& c : o.components()) {
                if (!c->drawn()) continue;
                if (!own)
                    if (auto* cv = componentAs<Canvas>(c.get()); cv && cv->enabled) own = cv;
                graphics = graphics || componentAs<Image>(c.get()) || componentAs<Text>(c.get());
            }
            if (own) canvas = own;
            if (graphics && !o.removalPending()) {
                for (auto& c : o.components())
                    if (c->drawn() && c->enabled) add(o, *c, canvas, pressed);
            }
        }
        for (const Object* child : o.children())
            visit(*child, canvas, pressed);
    }

    // World units -> content pixels for the graphics of `canvas`, worked out once a build.
    const Affine2& toScreenOf(const Canvas* canvas) {
        if (!canvas) return fallbackToScreen_;
        for (auto& [key, m] : scratch_.mappings)
            if (key == canvas) return m;
        ScreenMapping m = fallback_;
        if (Object* o = world_.get(canvas->camera.object))
            if (Camera* cam = o->get<Camera>()) m = cam->mapping();
        scratch_.mappings.emplace_back(canvas, m.worldToScreenMatrix());
        return scratch_.mappings.back().second;
    }

    void add(const Object& o, const Component& component, const Canvas* canvas, bool pressed) {
        auto* image = componentAs<Image>(&component);
        auto* text = image ? nullptr : componentAs<Text>(&component);
        if (!image && !text) return;
        if (image ? image->color.a == 0 : text->color.a == 0 || text->text().empty()) return;
        const Affine2& toWorld = o.placedWorld();
        Affine2 m = toScreenOf(canvas) * toWorld;
        bool mirrored = toWorld.a * toWorld.d - toWorld.b * toWorld.c < 0;
        Rect r = o.hasRect() ? o.placedRect() : Rect{-0.5f, -0.5f, 1, 1};
        // Screen pixels per one of the object's pixels (an object without a layout rectangle
        // measures in world units; its pixels are those of the reference canvas). Only corners
        // and text need it.
        auto unitPx = [&] {
            float px = length(m.applyVector({0, 1}));
            return o.hasRect() ? px : px * kWorldUnitsPerCanvasPixel;
        };

        DrawCommand cmd;
        cmd.source = o.id();
        if (image) {
            cmd.color = image->color;
            if (image->picture.empty()) {
                cmd.kind = DrawCommand::Kind::Rect;
                cmd.shape = image->shape;
                if (cmd.shape == Shape::Rounded) cmd.cornerRadius = image->cornerRadius * unitPx();
            } else {
                cmd.kind = DrawCommand::Kind::Picture;
                cmd.picture = image->picture;
                if (const PictureInfo* info = lookUp(*image)) {
                    cmd.atlas = info->atlas;
                    if (image->preserveAspect) r = fitAspect(r, info->width, info->height);
                }
            }
        } else {
            cmd.kind = DrawCommand::Kind::Text;
            cmd.color = text->color;
            cmd.text = text->text();
            cmd.fontSize = text->fontSize * unitPx();
            cmd.bold = text->bold;
            cmd.alignment = text->alignment;
        }
        if (!place(cmd, m, r, mirrored)) return;
        if (pressed) {
            cmd.centre = press_.centre + (cmd.centre - press_.centre) * press_.scale;
            cmd.size = cmd.size * press_.scale;
            cmd.cornerRadius *= press_.scale;
            cmd.fontSize *= press_.scale;
            cmd.color.a = static_cast<std::uint8_t>(cmd.color.a * press_.alpha + 0.5f);
        }
        list_.commands.push_back(cmd);
        scratch_.layers.push_back(canvas ? canvas->sortingOrder : 0);
    }

    const PictureInfo* lookUp(const Image& image) const {
        Image::PictureLookup& l = image.pictureLookup;
        if (l.version != pictures_.version() || l.name != image.picture) {
            l.name = image.picture;
            l.info = pictures_.find(image.picture);
            l.version = pictures_.version();
        }
        return static_cast<const PictureInfo*>(l.info);
    }

    // Canvases with a higher sorting order draw later; equal orders keep tree order. Usually
    // there is one order and nothing moves.
    void sortByCanvasOrder() {
        auto& distinct = scratch_.distinct;
        distinct.clear();
        for (std::int32_t layer : scratch_.layers)
            if (std::find(distinct.begin(), distinct.end(), layer) == distinct.end())
                distinct.push_back(layer);
        if (distinct.size() < 2) return;
        std::sort(distinct.begin(), distinct.end());
        auto& sorted = scratch_.commands;
        sorted.clear();
        for (std::int32_t layer : distinct)
            for (std::size_t i = 0; i < list_.commands.size(); ++i)
                if (scratch_.layers[i] == layer) sorted.push_back(list_.commands[i]);
        list_.commands.swap(sorted);
    }

    const World& world_;
    DisplayList& list_;
    DisplayList::Scratch& scratch_;
    const PressLook press_;
    const PictureCatalog& pictures_;
    const ScreenMapping fallback_;
    const Affine2 fallbackToScreen_;
};

} // namespace

void buildDisplayList(const World& world, DisplayList& list) {
    Builder(world, list).run();
}

// A fresh list starts as large as the last one made this way, so it is not grown command by
// command.
DisplayList buildDisplayList(const World& world) {
    thread_local std::size_t lastSize = 0;
    DisplayList list;
    list.commands.reserve(lastSize);
    list.scratch.layers.reserve(lastSize);
    buildDisplayList(world, list);
    lastSize = list.commands.size();
    return list;
}

} // namespace eng
