// ItemGrid: lays out the goods a child picked so that every one stays in view. It sits on the
// holder of the cart's items and on the holder of the scanned ones on the desk, and eases each
// item (its direct children, in order) into a grid cell of its area, scaled to fit the cell: up
// to twelve items side by side, none over another. An item the finger holds or that glides home
// keeps its cell but is left alone until it is back. A holder under `roomyUnder` (the cart once
// it stands at the checkout, where the child taps its items) uses the roomier area.
// With "itemsApart": false (game.json "play") it does nothing and the items stay where they were
// dropped.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <optional>

namespace game {

class ItemGrid : public eng::ComponentOf<ItemGrid> {
  public:
    static constexpr const char* kTypeName = "ItemGrid";
    static void describe(eng::Fields<ItemGrid>& f);

    struct Area {
        eng::Vec2 centre; // from the holder, canvas pixels
        eng::Vec2 size;
    };
    struct Cell {
        eng::Vec2 centre;
        float side = 0; // the item's shown size
    };

    eng::Vec2 areaCentre{0, 0};
    eng::Vec2 areaSize{240, 160};
    eng::Vec2 roomyCentre{0, 0};
    eng::Vec2 roomySize{0, 0}; // none: the area always
    eng::ObjectId roomyUnder;
    float largest = 110; // the most an item is shown at
    float gap = 8;

    // The grid with the largest cells for `count` items in `a`.
    struct Grid {
        int count = 1, columns = 1, rows = 1;
        float side = 0; // of a cell, before the gap
    };
    static Grid grid(int count, const Area& a);
    // Cell `index` of the grid in `a`, its last row centred.
    static Cell cell(int index, const Grid& g, const Area& a, float largest, float gap);
    static Cell cell(int index, int count, const Area& a, float largest, float gap) {
        return cell(index, grid(count, a), a, largest, gap);
    }

    // Where `item`, one of the holder's, is laid out now (its cell's centre); none when the
    // grid is off or it is not one of them.
    std::optional<eng::Vec2> placeOf(const eng::Object& item) const;

    void update() override;

  private:
    Area areaNow() const;
};

} // namespace game
