/*
 * Spreads the active children of its object over a grid of square cells and eases each one toward
 * the middle of its cell. Cell size follows from the number of children and the area in use, so a
 * child coming or going re-lays the rest. update() moves and scales the children, while placeOf()
 * only answers where one belongs; both must count the same children in the same order. With
 * itemsApart off, neither does its work.
 */
#include "game/checkout/item_grid.hpp"

#include "engine/core/world.hpp"
#include "game/checkout/applicator_listener.hpp"
#include "game/shell/play_settings.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kEaseRate = 12; // per second: most of the way in a quarter of a second

// A held or gliding item is being placed by its listener, and easing it here as well would pull it
// two ways.
bool leftAlone(const eng::Object& item) {
    const auto* listener = item.get<ApplicatorListener>();
    return listener && (listener->held() || listener->gliding());
}

bool isDescendantOf(const eng::Object& o, const eng::Object* ancestor) {
    for (const eng::Object* p = o.parent(); p && ancestor; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

} // namespace

void ItemGrid::describe(eng::Fields<ItemGrid>& f) {
    f.field("areaCentre", &ItemGrid::areaCentre)
        .field("areaSize", &ItemGrid::areaSize)
        .field("roomyCentre", &ItemGrid::roomyCentre)
        .field("roomySize", &ItemGrid::roomySize)
        .field("roomyUnder", &ItemGrid::roomyUnder)
        .field("largest", &ItemGrid::largest)
        .above(0, 1000)
        .field("gap", &ItemGrid::gap)
        .range(0, 100);
}

// Tries each column count and keeps the one with the largest square cell. Five items in 500 x 300
// give sides 60, 100, 150, 125 and 100, so three columns and two rows win. The 0.01 margin lets
// near ties keep fewer columns.
ItemGrid::Grid ItemGrid::grid(int count, const Area& a) {
    Grid g;
    g.count = std::max(count, 1);
    for (int columns = 1; columns <= g.count; ++columns) {
        const int rows = (g.count + columns - 1) / columns;
        const float side = std::min(a.size.x / columns, a.size.y / rows);
        if (side > g.side + 0.01f) g.side = side, g.columns = columns;
    }
    g.rows = (g.count + g.columns - 1) / g.columns;
    return g;
}

ItemGrid::Cell ItemGrid::cell(int index, const Grid& g, const Area& a, float largest, float gap) {
    const int row = index / g.columns, column = index % g.columns;
    // A short last row is centred by its own count: with five items in three columns, its two sit
    // half a cell either side of the centre.
    const int inRow = row == g.rows - 1 ? g.count - row * g.columns : g.columns;
    const float x = (static_cast<float>(column) - (inRow - 1) / 2.0f) * g.side;
    const float y = ((g.rows - 1) / 2.0f - static_cast<float>(row)) * g.side; // first row on top
    return {{a.centre.x + x, a.centre.y + y}, std::min(largest, g.side - gap)};
}

ItemGrid::Area ItemGrid::areaNow() const {
    const bool roomy =
        roomySize.x > 0 && roomySize.y > 0 && isDescendantOf(object(), world().get(roomyUnder));
    return roomy ? Area{roomyCentre, roomySize} : Area{areaCentre, areaSize};
}

std::optional<eng::Vec2> ItemGrid::placeOf(const eng::Object& item) const {
    if (!playSettings(world()).itemsApart) return std::nullopt;
    int count = 0, index = -1;
    for (const eng::Object* c : object().children()) {
        if (!c->activeSelf() || !c->hasRect()) continue;
        if (c == &item) index = count;
        ++count;
    }
    if (index < 0) return std::nullopt;
    return cell(index, count, areaNow(), largest, gap).centre;
}

void ItemGrid::update() {
    if (!playSettings(world()).itemsApart) return;
    const eng::Object& holder = object();
    int count = 0;
    for (const eng::Object* c : holder.children())
        if (c->activeSelf() && c->hasRect()) ++count;
    const Area a = areaNow();
    const Grid g = grid(count, a);
    // Depends on elapsed time, so the pace is the same at any frame rate: 0.25 s covers about 95%
    // of the way.
    const float k = 1 - std::exp(-kEaseRate * world().deltaTime());
    int index = 0;
    for (eng::Object* item : holder.children()) {
        if (!item->activeSelf() || !item->hasRect()) continue;
        // The index advances before the skip below, so a held item keeps its cell and the others
        // don't shift.
        const Cell c = cell(index++, g, a, largest, gap);
        if (leftAlone(*item)) continue;
        const eng::Vec2 at = item->anchoredPosition();
        const eng::Vec2 to = c.centre;
        // a cart item takes its picture's native size after the first copy of its good
        const eng::Vec2 own = item->rectSize();
        // The floor of 1 prevents division by zero for an item without size.
        const float scale = c.side / std::max({own.x, own.y, 1.0f});
        const float s = item->localScale.x;
        const bool there = std::fabs(at.x - to.x) < 0.5f && std::fabs(at.y - to.y) < 0.5f &&
                           std::fabs(s - scale) < 0.002f;
        item->setAnchoredPosition(there ? to : at + (to - at) * k);
        const float shown = there ? scale : s + (scale - s) * k;
        item->localScale = {shown, shown, 1};
    }
}

} // namespace game
