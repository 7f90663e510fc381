// The cells ItemGrid lays items out in: for one to twelve items, in the cart's and the desk's
// areas, every cell lies inside the area, no two cells' items overlap, and an item is never
// shown smaller than a child can tap at the checkout.
#include "game/checkout/item_grid.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;

TEST(ItemGrid, UpToTwelveItemsFitTheAreaSideBySide) {
    struct Area {
        const char* what;
        ItemGrid::Area area;
        float smallest; // for twelve items
    };
    const Area areas[] = {
        {"cart on the floor", {{0, 75}, {280, 170}}, 45},
        {"cart at the checkout", {{-40, 140}, {380, 300}}, 80},
        {"desk", {{10, 10}, {470, 190}}, 70},
    };
    for (const Area& a : areas)
        for (int count = 1; count <= 12; ++count) {
            SCOPED_TRACE(std::string(a.what) + ", " + std::to_string(count) + " items");
            for (int i = 0; i < count; ++i) {
                const ItemGrid::Cell c = ItemGrid::cell(i, count, a.area, 110, 8);
                EXPECT_LE(c.side, 110);
                EXPECT_GE(c.side, a.smallest);
                EXPECT_LE(std::fabs(c.centre.x - a.area.centre.x) + c.side / 2,
                          a.area.size.x / 2 + 0.01f);
                EXPECT_LE(std::fabs(c.centre.y - a.area.centre.y) + c.side / 2,
                          a.area.size.y / 2 + 0.01f);
                for (int j = 0; j < i; ++j) {
                    const ItemGrid::Cell d = ItemGrid::cell(j, count, a.area, 110, 8);
                    const bool apart = std::fabs(c.centre.x - d.centre.x) >= c.side ||
                                       std::fabs(c.centre.y - d.centre.y) >= c.side;
                    EXPECT_TRUE(apart) << "items " << j << " and " << i;
                }
            }
        }
}
