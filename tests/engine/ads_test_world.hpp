// A world with the simulated ad networks for the ad tests: a camera, an AdNetworkSimulator on
// the boot scene, recorded log and trace lines, and taps on objects through the real input.
#pragma once

#include "engine/ads/ad_clients.hpp"
#include "engine/ads/ad_network_simulator.hpp"
#include "engine/ads/ad_overlay.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_order.hpp"
#include "engine/ui/input_system.hpp"
#include "tests/support/log_lines.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace eng::test {

struct TraceLines : Trace {
    std::vector<std::string> lines;
    void event(std::string_view kind, std::string_view detail) override {
        lines.push_back(std::string(kind) + " " + std::string(detail));
    }
    std::size_t count(std::string_view part) const {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        });
    }
};

struct RecordedUrls : UrlOpener {
    std::vector<std::string> opened;
    void open(std::string_view url) override { opened.emplace_back(url); }
};

// The centre of an object's rectangle in content pixels.
inline Vec2 screenCentreOf(const Object& o) {
    const Canvas* canvas = canvasOf(o);
    ScreenMapping m = canvas ? canvas->mapping() : screenMapping(o.world());
    Rect r = graphicRect(o);
    return localToScreen(o, m).apply({r.x + r.w / 2, r.y + r.h / 2});
}

class AdTestWorld {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `author` sets up the boot scene's objects before the scene loads, as content would.
    explicit AdTestWorld(const std::function<void(World&, Object& boot)>& author = {}) {
        services.log = &log;
        services.trace = &trace;
        services.urls = &urls;
        Object& boot = world.create("Boot", nullptr, true);
        world.create("Main Camera", &boot).add<Camera>().isMain = true;
        world.create("AdNetwork", &boot).add<ads::AdNetworkSimulator>();
        if (author) author(world, boot);
        world.loadScene(boot);
    }

    ads::AdNetworkSimulator& simulator() { return *world.findFirst<ads::AdNetworkSimulator>(); }
    ads::AdClients& ads() { return ads::adClients(world); }

    void frame() { world.step(kFrame); }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
            frame();
    }
    // The ad that is up, or null.
    ads::AdOverlay* overlay() { return world.findFirst<ads::AdOverlay>(); }
    std::string shownLabel() {
        ads::AdOverlay* o = overlay();
        return o ? o->label : "";
    }
    void tapAt(Vec2 screen) {
        world.input().pushPointer({PointerEvent::Kind::Down, screen});
        world.input().pushPointer({PointerEvent::Kind::Up, screen});
        frame();
    }
    // Taps the named part of the ad that is up ("AdClose", "AdCard"); false if there is none.
    bool tapAd(std::string_view part) {
        ads::AdOverlay* o = overlay();
        if (!o) return false;
        Object* target = o->object().find(part);
        if (!target) target = o->object().find(std::string("AdCard/") + std::string(part));
        if (!target) return false;
        tapAt(screenCentreOf(*target));
        return true;
    }

    LogLines log;
    TraceLines trace;
    RecordedUrls urls;
    Services services;
    World world{services};
};

} // namespace eng::test
