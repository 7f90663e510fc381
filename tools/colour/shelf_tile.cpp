/*
 * Composites one good into a small picture of its shelf tile and measures how far apart two such
 * pictures look. drawShelfTile paints background, tile, picture, disc and badge in that order,
 * each over the last, in sRGB values, and converts the canvas to linear light only at the end.
 * tileDifference needs that linear form, because it simulates a vision and averages light before
 * it goes to CIELAB. Nothing is kept between calls, so a tile drawn once can be compared under
 * each vision.
 */
#include "shelf_tile.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace colour {

namespace {

struct Linear4 {
    float r, g, b, a; // sRGB values 0 … 1, straight alpha
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Bilinear sample of the atlas inside `r` at (u, v) in 0 … 1.
Linear4 sample(const Picture& p, const PixelRect& r, float u, float v) {
    // Pixel centres lie at half coordinates, hence the -0.5: with r.x 10, r.w 4 and u 0.5, fx is
    // 11.5, an even mix of columns 11 and 12. The clamp here and the min below keep the four reads
    // inside `r`, so a neighbouring picture in the atlas never bleeds in.
    const float fx = std::clamp(r.x + u * r.w - 0.5f, float(r.x), float(r.x + r.w - 1));
    const float fy = std::clamp(r.y + v * r.h - 0.5f, float(r.y), float(r.y + r.h - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, r.x + r.w - 1), y1 = std::min(y0 + 1, r.y + r.h - 1);
    const float tx = fx - x0, ty = fy - y0;
    auto at = [&](int x, int y, int c) {
        return p.rgba[(static_cast<std::size_t>(y) * p.w + x) * 4 + c] / 255.0f;
    };
    Linear4 out{};
    float* parts[4] = {&out.r, &out.g, &out.b, &out.a};
    for (int c = 0; c < 4; ++c)
        *parts[c] = (at(x0, y0, c) * (1 - tx) + at(x1, y0, c) * tx) * (1 - ty) +
                    (at(x0, y1, c) * (1 - tx) + at(x1, y1, c) * tx) * ty;
    return out;
}

struct Srgb {
    float r, g, b;
};

// Draws the picture `r` fitted into the square at (cx, cy) of side `size`, keeping its aspect.
void drawPicture(std::vector<Srgb>& canvas, const Picture& atlas, const PixelRect& r, Rgba8 tint,
                 float cx, float cy, float size) {
    // The longer side becomes `size`: a 100 x 50 picture at size 150 is scaled by 1.5 to 150 x 75.
    // The loops below clip to the canvas, so a picture may hang over its edge.
    const float scale = size / static_cast<float>(std::max(r.w, r.h));
    const float w = r.w * scale, h = r.h * scale;
    const float left = cx - w / 2, top = cy - h / 2;
    for (int y = std::max(0, int(top)); y < std::min(kCanvas, int(std::ceil(top + h))); ++y)
        for (int x = std::max(0, int(left)); x < std::min(kCanvas, int(std::ceil(left + w))); ++x) {
            const float u = (x + 0.5f - left) / w, v = (y + 0.5f - top) / h;
            // The loop bounds are rounded outwards to whole pixels, so a border pixel whose centre
            // lies outside the picture is dropped here instead of smearing the edge colour.
            if (u < 0 || u > 1 || v < 0 || v > 1) continue;
            Linear4 s = sample(atlas, r, u, v);
            // The tint multiplies colour and alpha alike, so a white opaque tint leaves the
            // picture as it is. The canvas counts as opaque and keeps no alpha of its own.
            const float a = s.a * tint.a / 255.0f;
            Srgb& d = canvas[static_cast<std::size_t>(y) * kCanvas + x];
            d.r = s.r * tint.r / 255.0f * a + d.r * (1 - a);
            d.g = s.g * tint.g / 255.0f * a + d.g * (1 - a);
            d.b = s.b * tint.b / 255.0f * a + d.b * (1 - a);
        }
}

// A pixel is painted when its centre is within the radius, so the edge is hard. A colour with
// alpha 0, the default of badgeDisc, leaves the canvas unchanged.
void drawDisc(std::vector<Srgb>& canvas, Rgba8 colour, float cx, float cy, float diameter) {
    const float r = diameter / 2, a = colour.a / 255.0f;
    for (int y = std::max(0, int(cy - r)); y < std::min(kCanvas, int(std::ceil(cy + r))); ++y)
        for (int x = std::max(0, int(cx - r)); x < std::min(kCanvas, int(std::ceil(cx + r))); ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy > r * r) continue;
            Srgb& d = canvas[static_cast<std::size_t>(y) * kCanvas + x];
            d.r = colour.r / 255.0f * a + d.r * (1 - a);
            d.g = colour.g / 255.0f * a + d.g * (1 - a);
            d.b = colour.b / 255.0f * a + d.b * (1 - a);
        }
}

} // namespace

std::optional<Rgba8> parseHexColour(const std::string& text) {
    // The length check also bounds the loop: 7 characters give i = 0, 2, 4 and 9 add i = 6, so
    // text[i + 2] stays inside the string. Without the last pair alpha keeps its 255; "#FF8000"
    // gives 255, 128, 0, 255.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::uint8_t v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Rgba8{v[0], v[1], v[2], v[3]};
}

Tile drawShelfTile(const Picture& atlas, const GoodLook& look, Rgba8 tileColour, Rgba8 background) {
    auto srgb = [](Rgba8 c) { return Srgb{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f}; };
    std::vector<Srgb> canvas(static_cast<std::size_t>(kCanvas) * kCanvas, srgb(background));
    // (192 - 180) / 2 leaves 6 pixels of background on each side.
    const int margin = (kCanvas - kTileSize) / 2;
    for (int y = margin; y < margin + kTileSize; ++y)
        for (int x = margin; x < margin + kTileSize; ++x)
            canvas[static_cast<std::size_t>(y) * kCanvas + x] = srgb(tileColour);
    const float centre = kCanvas / 2.0f;
    drawPicture(canvas, atlas, look.picture, look.tint, centre, centre, kPictureSize);
    if (look.badge) {
        // anchored at the tile's top right corner, its centre 24 pixels in from both edges
        const float inset = kBadgeSize / 2.0f - 6;
        // With the present sizes the inset is 24, which puts the badge at (162, 30). Its disc of
        // radius 30 then reaches exactly to the canvas's top and right edges, 6 pixels past the
        // tile; standing out further would cut it off.
        const float bx = centre + kTileSize / 2.0f - inset, by = centre - kTileSize / 2.0f + inset;
        drawDisc(canvas, look.badgeDisc, bx, by, kBadgeSize);
        drawPicture(canvas, atlas, *look.badge, look.badgeColour, bx, by, kBadgeMark);
    }
    Tile tile;
    tile.linear.reserve(canvas.size());
    for (const Srgb& c : canvas)
        tile.linear.push_back({toLinear(c.r), toLinear(c.g), toLinear(c.b)});
    return tile;
}

float tileDifference(const Tile& a, const Tile& b, Vision vision) {
    // The canvas side must be a multiple of kCell, or the pixels left over at the right and bottom
    // would not be compared.
    constexpr int kCells = kCanvas / kCell;
    std::vector<float> differences;
    differences.reserve(kCells * kCells);
    for (int cy = 0; cy < kCells; ++cy)
        for (int cx = 0; cx < kCells; ++cx) {
            Rgb sumA, sumB;
            for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
                for (int x = cx * kCell; x < (cx + 1) * kCell; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * kCanvas + x;
                    // Simulation comes before averaging because it clamps each pixel; simulating
                    // the cell's mean could give another colour. A pattern finer than a cell
                    // counts only through its mean colour.
                    const Rgb pa = simulate(a.linear[i], vision),
                              pb = simulate(b.linear[i], vision);
                    sumA = {sumA.r + pa.r, sumA.g + pa.g, sumA.b + pa.b};
                    sumB = {sumB.r + pb.r, sumB.g + pb.g, sumB.b + pb.b};
                }
            const float n = kCell * kCell;
            const Lab la = toLab({sumA.r / n, sumA.g / n, sumA.b / n});
            const Lab lb = toLab({sumB.r / n, sumB.g / n, sumB.b / n});
            differences.push_back(deltaE(la, lb));
        }
    // the mean over the most different cells that together make a fingertip's area
    const std::size_t counted = std::max<std::size_t>(1, differences.size() * kFingertipShare);
    // Only the largest `counted` values need to be in front; the order of the rest doesn't matter.
    std::partial_sort(differences.begin(), differences.begin() + counted, differences.end(),
                      std::greater<>());
    float sum = 0;
    for (std::size_t i = 0; i < counted; ++i)
        sum += differences[i];
    return sum / static_cast<float>(counted);
}

} // namespace colour
