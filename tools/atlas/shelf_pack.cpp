/*
 * Packs pictures in rows by trying many sheet widths and keeping the layout with the smallest
 * area. The pictures are sorted once by height, then laid out again from scratch for each width
 * tried. Results are stored by input index, so the sorting does not show in the returned order.
 */
#include "shelf_pack.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace atlas {

namespace {

// The sheet's height at `width` with the pictures in `order`; their places go to `rects`.
int layRows(const std::vector<Rect>& sizes, const std::vector<int>& order, int padding, int width,
            std::vector<Rect>& rects) {
    int x = 0, y = 0, rowHeight = 0;
    for (int i : order) {
        const int w = sizes[i].w + 2 * padding, h = sizes[i].h + 2 * padding;
        // The x > 0 test keeps a picture wider than the sheet from opening a new row when the
        // current one is still empty.
        if (x > 0 && x + w > width) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        rects[i] = {x + padding, y + padding, sizes[i].w, sizes[i].h};
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    return y + rowHeight;
}

} // namespace

Packing packShelves(const std::vector<Rect>& sizes, int padding, int maxSide) {
    Packing best;
    if (sizes.empty()) return best;
    std::vector<int> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return sizes[a].h > sizes[b].h; });
    long long area = 0;
    int widest = 0;
    for (const Rect& r : sizes) {
        area += static_cast<long long>(r.w + 2 * padding) * (r.h + 2 * padding);
        widest = std::max(widest, r.w + 2 * padding);
    }
    // No useful sheet is narrower than the widest picture, and the square root of the padded area
    // is the side of a perfectly filled square. If this already exceeds `maxSide`, the loop does
    // not run and the result stays empty.
    const int first = std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area))));
    std::vector<Rect> rects(sizes.size());
    long long bestArea = -1;
    for (int width = first; width <= maxSide; width += 16) {
        const int height = layRows(sizes, order, padding, width, rects);
        if (height > maxSide) continue;
        // The rows' real width: the last column used.
        int used = 0;
        for (const Rect& r : rects)
            used = std::max(used, r.x + r.w + padding);
        const long long a = static_cast<long long>(used) * height;
        // The strict comparison keeps the narrower trial width when two give the same area.
        if (bestArea < 0 || a < bestArea) {
            bestArea = a;
            best.width = used;
            best.height = height;
            best.rects = rects;
        }
    }
    return best;
}

} // namespace atlas
