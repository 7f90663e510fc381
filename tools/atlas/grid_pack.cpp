/*
 * Sizes one cell to the widest and the tallest padded picture, picks a column count, then fills
 * the grid row by row in input order. An empty input gives a 0x0 packing.
 */
#include "grid_pack.hpp"

#include <algorithm>
#include <cmath>

namespace atlas {

Packing packGrid(const std::vector<Rect>& sizes, int padding) {
    Packing out;
    if (sizes.empty()) return out;
    int cellW = 0, cellH = 0;
    for (const Rect& r : sizes) {
        cellW = std::max(cellW, r.w + 2 * padding);
        cellH = std::max(cellH, r.h + 2 * padding);
    }
    const int count = static_cast<int>(sizes.size());
    // Columns chosen so the sheet comes out about as tall as it is wide.
    const double ideal = std::sqrt(static_cast<double>(count) * cellH / cellW);
    const int columns = std::clamp(static_cast<int>(std::ceil(ideal)), 1, count);
    const int rows = (count + columns - 1) / columns;
    out.width = columns * cellW;
    out.height = rows * cellH;
    out.rects.reserve(sizes.size());
    for (int i = 0; i < count; ++i) {
        const int cx = (i % columns) * cellW;
        const int cy = (i / columns) * cellH;
        out.rects.push_back({cx + padding, cy + padding, sizes[i].w, sizes[i].h});
    }
    return out;
}

} // namespace atlas
