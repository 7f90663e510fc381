// The screen the frame and growth figures measure: a canvas template with shelves of goods,
// each good an image with a button, a picture, a price label and a badge (49 objects a shelf of
// 12). With shapes, each good and its badge carry a BoxShape, the badge a Body too (so the two
// touch), switched on or off as asked.
#pragma once

#include "engine/core/world.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/box_shape.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <string>

namespace bench {

inline constexpr int kGoodsPerShelf = 12;
inline constexpr int kObjectsPerShelf = 1 + 4 * kGoodsPerShelf;

enum class Shapes { None, Off, On };

struct ShelfScreen {
    eng::Object* root = nullptr; // a template
    int objects = 0;
};

inline ShelfScreen buildShelfScreen(eng::World& world, int shelves, Shapes shapes) {
    using namespace eng;
    ShelfScreen out;
    out.root = &world.create("Screen", nullptr, true);
    out.root->add<Canvas>();
    out.objects = 1 + shelves * kObjectsPerShelf;
    auto addShape = [&](Object& o) {
        if (shapes != Shapes::None) o.add<BoxShape>().shapeEnabled = shapes == Shapes::On;
    };
    for (int shelf = 0; shelf < shelves; ++shelf) {
        Object& row = world.create("Shelf" + std::to_string(shelf), out.root, true);
        row.setRect(
            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1200, 60}, {0, shelf * 60.0f - 300}});
        for (int g = 0; g < kGoodsPerShelf; ++g) {
            Object& good = world.create("purseButton" + std::to_string(shelf * kGoodsPerShelf + g),
                                        &row, true);
            good.setRect(
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {90, 56}, {g * 96.0f - 540, 0}});
            good.add<Image>().color = {240, 200, 160, 255};
            good.add<Button>();
            addShape(good);
            Object& pic = world.create("Picture", &good, true);
            pic.setRect({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {48, 48}, {0, 4}});
            pic.add<Image>().picture = "handbag";
            Object& price = world.create("Price", &good, true);
            price.setRect({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 20}, {0, -20}});
            price.add<Text>().setText("$60.00");
            Object& badge = world.create("Badge", &good, true);
            badge.setRect({{1, 1}, {1, 1}, {1, 1}, {16, 16}, {}});
            badge.add<Image>().color = {255, 80, 80, 255};
            if (shapes != Shapes::None) {
                addShape(badge);
                badge.add<Body>();
            }
        }
    }
    return out;
}

} // namespace bench
