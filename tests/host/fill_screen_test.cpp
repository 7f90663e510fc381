// The real content on screens of other shapes, at every stop of the screen tour: the backdrop
// reaches every edge (no bars) and every control lies inside the screen, clear of its safe
// insets. The aisle's goods scroll past the edges by design and are left out.
#include "engine/render/display_list.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/headless/object_lookup.hpp"
#include "platform/headless/recorded_game.hpp"
#include "platform/headless/screen_tour.hpp"
#include "platform/headless/script.hpp"
#include "platform/headless/script_runner.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace host {
namespace {

struct ScreenCase {
    const char* label;
    int width, height;
    eng::Insets safe; // content pixels
};

const ScreenCase kScreens[] = {
    {"a phone page, 844 x 390", 844, 390, {}},
    {"a 19.5:9 phone with a notch and a home bar", 2340, 1080, {44, 21, 44, 0}},
    {"a 4:3 tablet", 1024, 768, {}},
    {"a 21:9 monitor", 2560, 1080, {}},
};

// Whether an opaque, unturned fill covers the point.
bool covered(const eng::DisplayList& list, eng::Vec2 p) {
    for (const eng::DrawCommand& c : list.commands)
        if (c.kind == eng::DrawCommand::Kind::Rect && c.shape == eng::Shape::Rect &&
            c.color.a == 255 && std::fmod(std::abs(c.rotation), 360.0f) < 0.01f &&
            std::abs(p.x - c.centre.x) <= c.size.x / 2 &&
            std::abs(p.y - c.centre.y) <= c.size.y / 2)
            return true;
    return false;
}

std::vector<eng::Vec2> edgePoints(eng::Vec2 screen) {
    std::vector<eng::Vec2> points;
    for (float x = 1; x < screen.x; x += 40)
        points.insert(points.end(), {{x, 1}, {x, screen.y - 1}});
    for (float y = 1; y < screen.y; y += 40)
        points.insert(points.end(), {{1, y}, {screen.x - 1, y}});
    return points;
}

TEST(FillScreen, BackdropsReachEveryEdgeAndControlsStayInsideTheSafeArea) {
    for (const ScreenCase& sc : kScreens) {
        for (const TourStop& stop : screenTour()) {
            SCOPED_TRACE(std::string(sc.label) + ", " + stop.name);
            std::ostringstream err;
            RecordedGame game{nullptr, err, "", 1};
            game.showOn(sc.width, sc.height);
            eng::World& world = *game.world;
            world.setSafeInsets(sc.safe);
            BootedGame booted = bootGame(SHOPALONG_CONTENT_DIR, world);
            ASSERT_TRUE(booted.ok);
            startGame(booted, world);
            Script script = parseScript(stop.script);
            ASSERT_TRUE(script.errors.empty());
            ScriptRunner runner(world, game.trace, *game.prefs, {}, {}, err);
            RunResult r = runner.run(script.commands);
            ASSERT_EQ(r.exitCode, 0) << r.message;

            const eng::Vec2 screen = world.screenSize();
            EXPECT_NEAR(screen.x / screen.y, static_cast<float>(sc.width) / sc.height, 0.01f);
            eng::DisplayList list = eng::buildDisplayList(world);
            for (eng::Vec2 p : edgePoints(screen))
                EXPECT_TRUE(covered(list, p)) << "nothing drawn at the edge point " << p.x << ","
                                              << p.y << " of " << screen.x << "x" << screen.y;

            for (const eng::Object* o : fixedControls(world)) {
                eng::Rect b = screenBox(*o);
                // One parked wholly off the screen (the selection's receipt slip before it
                // rises) is not shown.
                if (b.x >= screen.x || b.y >= screen.y || b.x + b.w <= 0 || b.y + b.h <= 0)
                    continue;
                EXPECT_TRUE(b.x >= sc.safe.left - 0.5f && b.y >= sc.safe.top - 0.5f &&
                            b.x + b.w <= screen.x - sc.safe.right + 0.5f &&
                            b.y + b.h <= screen.y - sc.safe.bottom + 0.5f)
                    << o->path() << " at " << b.x << "," << b.y << " size " << b.w << "x" << b.h
                    << " leaves the safe area of " << screen.x << "x" << screen.y;
            }
        }
    }
}

} // namespace
} // namespace host
