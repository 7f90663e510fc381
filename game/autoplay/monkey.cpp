/*
 * Queues random taps, double taps and drags on a finger, each after a random rest. Every choice
 * draws from one seeded generator, so adding or removing a draw anywhere changes the rest of the
 * run. Targets come from the screen as it stands while queueing; the finger plays the gestures
 * later, in its own ticks, when the screen may have changed.
 */
#include "game/autoplay/monkey.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/ui/draw_order.hpp"
#include "game/autoplay/tree_view.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace game::autoplay {

namespace {

std::string point(eng::Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
    return buf;
}

} // namespace

// Unsigned arithmetic wraps, so any seed will do; seed 0 gives 1.
Monkey::Monkey(eng::World& world, int most, std::uint64_t seed)
    : world_(world), most_(most), random_(seed * 0x9E3779B97F4A7C15ull + 1) {}

void Monkey::trace(const std::string& detail) {
    if (auto* t = world_.services().trace) t->event("monkey", detail);
}

// Half the time anywhere at all, half the time on something that takes the pointer.
eng::Vec2 Monkey::somewhere() {
    eng::Vec2 screen = world_.screenSize();
    std::uniform_real_distribution<float> unit(0, 1);
    if (unit(random_) < 0.5f) {
        std::vector<eng::Vec2> targets;
        for (const eng::Graphic& g : eng::graphicsInDrawOrder(world_)) {
            if (!eng::isRaycastTarget(*g.component)) continue;
            eng::Rect r = eng::graphicRect(*g.object);
            eng::Vec2 c = eng::localToScreen(*g.object, g.mapping)
                              .apply({r.x + r.w * unit(random_), r.y + r.h * unit(random_)});
            // A large graphic can reach past the screen, so the drawn point is tested, not the
            // rectangle.
            if (c.x >= 0 && c.y >= 0 && c.x <= screen.x && c.y <= screen.y) targets.push_back(c);
        }
        // Places things are dropped on (the bag, the scanner, the terminal) take no pointer
        // themselves; they have a shape for what lands on them.
        TreeView view(world_);
        for (eng::Object* o : view.all([](const eng::Object& o) { return o.get<eng::BoxShape>(); }))
            if (view.onScreen(*o)) targets.push_back(view.centre(*o));
        // With nothing to aim at, the choice falls through to a point anywhere.
        if (!targets.empty()) {
            std::uniform_int_distribution<std::size_t> pick(0, targets.size() - 1);
            return targets[pick(random_)];
        }
    }
    return {unit(random_) * screen.x, unit(random_) * screen.y};
}

void Monkey::play(Finger& finger) {
    std::uniform_int_distribution<int> count(0, most_);
    std::uniform_real_distribution<double> unit(0, 1);
    // Both ends are included, so a turn may queue nothing; most_ must not be negative, which the
    // distribution does not allow.
    for (int n = count(random_); n > 0; --n) {
        ++gestures_;
        finger.rest(unit(random_) * 0.6);
        double kind = unit(random_);
        eng::Vec2 at = somewhere();
        // One draw splits the kinds: 55% taps, 10% double taps, 35% drags. A draw of 0.6 is a
        // double tap.
        if (kind < 0.55) {
            trace("tap " + point(at));
            finger.tap(at, unit(random_) * 0.3);
        } else if (kind < 0.65) {
            trace("double tap " + point(at));
            finger.tap(at, 0.03);
            finger.rest(0.05 + unit(random_) * 0.15);
            finger.tap(at, 0.03);
        } else {
            eng::Vec2 to = somewhere();
            trace("drag " + point(at) + " to " + point(to));
            std::uniform_int_distribution<int> moves(2, 12);
            finger.drag(at, to, 0.05 + unit(random_) * 0.6, moves(random_));
        }
    }
}

} // namespace game::autoplay
