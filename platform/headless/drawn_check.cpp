/*
 * Builds a fresh display list from the world and matches its commands to the objects asked about.
 * Overlap is judged on upright boxes made from a command's centre and size; visibility is a search
 * for a command with some alpha. Each check returns a text about the first problem it meets.
 */
#include "platform/headless/drawn_check.hpp"

#include "engine/core/world.hpp"
#include "engine/render/display_list.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

namespace host {

namespace {

constexpr float kTouching = 0.5f; // content pixels two pictures may share at an edge

struct Drawn {
    const eng::Object* item;
    eng::Vec2 centre, size;
};

// The root counts as under itself, so its own picture is found too.
bool isUnder(const eng::Object* o, const eng::Object& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

std::string describe(const Drawn& d) {
    char text[96];
    std::snprintf(text, sizeof text, " at %.0f,%.0f size %.0fx%.0f", d.centre.x, d.centre.y,
                  d.size.x, d.size.y);
    return "\"" + d.item->name + "\"" + text;
}

} // namespace

std::string itemsOverlapping(const eng::World& world, const eng::Object& holder, int count) {
    eng::DisplayList list = eng::buildDisplayList(world);
    std::vector<Drawn> drawn;
    for (const eng::Object* item : holder.children()) {
        if (!item->activeInHierarchy()) continue;
        // The first command with some alpha stands for the item, so one drawn in several pieces
        // counts once. Pictures of the item's children have another source and do not count.
        for (const eng::DrawCommand& c : list.commands)
            if (c.source == item->id() && c.color.a > 0) {
                drawn.push_back({item, c.centre, c.size});
                break;
            }
    }
    if (count >= 0 && static_cast<int>(drawn.size()) != count)
        return std::to_string(drawn.size()) + " items are drawn, not " + std::to_string(count);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const Drawn &a = drawn[i], &b = drawn[j];
            // Half the summed widths less the distance between centres: boxes 40 and 60 wide, 45
            // apart, share 50 - 45 = 5. A negative result is a gap, and boxes overlap only when
            // both axes share more than kTouching.
            const float overlapX = (a.size.x + b.size.x) / 2 - std::fabs(a.centre.x - b.centre.x);
            const float overlapY = (a.size.y + b.size.y) / 2 - std::fabs(a.centre.y - b.centre.y);
            if (overlapX > kTouching && overlapY > kTouching)
                return describe(a) + " overlaps " + describe(b);
        }
    return {};
}

std::string stillSeen(const eng::World& world, const eng::Object& root) {
    eng::DisplayList list = eng::buildDisplayList(world);
    for (const eng::DrawCommand& c : list.commands) {
        if (c.color.a == 0) continue;
        const eng::Object* o = world.get(c.source);
        if (o && isUnder(o, root))
            return "\"" + o->name + "\" is still drawn (alpha " + std::to_string(c.color.a) + ")";
    }
    return {};
}

} // namespace host
