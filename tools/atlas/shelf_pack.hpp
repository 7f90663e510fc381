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

// Places pictures of any sizes in rows (tallest first, the authored order among equals), at
// the width that gives the smallest sheet no wider or taller than `maxSide`. Each keeps
// `padding` transparent pixels on every side, so that a scaled, filtered draw never picks
// up a neighbour. Fails (empty rects) when no width fits.
Packing packShelves(const std::vector<Rect>& sizes, int padding, int maxSide);

} // namespace atlas
