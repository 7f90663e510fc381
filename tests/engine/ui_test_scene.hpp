// A small world for the UI tests: canvases of boxes laid out in canvas pixels, which with the
// default camera are content pixels from the centre of the screen (x right, y up).
#pragma once

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/text.hpp"

#include <string>
#include <vector>

namespace eng::test {

struct RecordingLog : Log {
    std::vector<std::string> errors;
    void write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Error) errors.emplace_back(text);
    }
};

// Counts the calls buttons make to it.
class ClickCounter : public ComponentOf<ClickCounter> {
  public:
    static constexpr const char* kTypeName = "ClickCounter";
    static const MethodTable& methodTable() {
        static const MethodTable table = MethodTable().add("hit", &ClickCounter::hit);
        return table;
    }
    void hit() { ++hits; }
    int hits = 0;
};

struct UiScene {
    NullTrace trace;
    NullUrlOpener urls;
    NullDisplay display;
    NullAudio audio;
    RecordingLog log;
    Services services = [this] {
        Services s;
        s.log = &log;
        s.trace = &trace;
        s.urls = &urls;
        s.display = &display;
        s.audio = &audio;
        return s;
    }();
    World world{services};
    Object& counterObject = world.create("Counter");
    ClickCounter& counter = counterObject.add<ClickCounter>();

    Object& canvas(std::string name, int sortingOrder = 0) {
        Object& o = world.create(std::move(name));
        o.add<Canvas>().sortingOrder = sortingOrder;
        return o;
    }
    // A plain object with a layout rectangle centred at `pos` in its parent's units.
    Object& box(Object& parent, std::string name, Vec2 pos, Vec2 size) {
        Object& o = world.create(std::move(name), &parent);
        RectLayout r;
        r.sizeDelta = size;
        r.anchoredPosition = pos;
        o.setRect(r);
        return o;
    }
    Object& image(Object& parent, std::string name, Vec2 pos, Vec2 size) {
        Object& o = box(parent, std::move(name), pos, size);
        o.add<Image>();
        return o;
    }
    // An image with a button that calls the counter.
    Button& button(Object& parent, std::string name, Vec2 pos, Vec2 size) {
        Button& b = image(parent, std::move(name), pos, size).add<Button>();
        b.onClick.push_back({counterObject.id(), "ClickCounter.hit"});
        return b;
    }

    // Content pixel of a canvas point under the default camera.
    static Vec2 screenOf(Vec2 canvasPoint) { return {640 + canvasPoint.x, 360 - canvasPoint.y}; }

    void tap(Vec2 screen) {
        world.input().pushPointer({PointerEvent::Kind::Down, screen});
        world.input().pushPointer({PointerEvent::Kind::Up, screen});
        world.step(1.0 / 60);
    }
    void pointer(PointerEvent::Kind kind, Vec2 screen) {
        world.input().pushPointer({kind, screen});
        world.step(1.0 / 60);
    }
};

} // namespace eng::test
