#pragma once

#include <vector>

namespace atlas {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Packing {
    int width = 0, height = 0;
    std::vector<Rect> rects; // one per input size, same order
};

// Places pictures in equal cells of a near-square grid. Each cell keeps `padding` transparent
// pixels around its picture so a scaled, filtered draw never picks up a neighbour.
Packing packGrid(const std::vector<Rect>& sizes, int padding);

} // namespace atlas
