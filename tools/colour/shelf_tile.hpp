// A good as the shelf shows it, drawn from the picture atlas: its picture tinted on the store's
// tile, its badge (if any: a shape on a disc) at the tile's top right corner, the way
// prefabs/level_good_button.json lays them out. And how far apart two such tiles look to a given
// vision.
#pragma once

#include "vision.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace colour {

// Straight-alpha RGBA pixels, rows top first.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<Rgba8> parseHexColour(const std::string& text);

struct GoodLook {
    PixelRect picture; // in the atlas
    Rgba8 tint;
    std::optional<PixelRect> badge;
    Rgba8 badgeColour;
    Rgba8 badgeDisc{0, 0, 0, 0}; // the disc the badge sits on
};

// The tile and a margin for the badge, which stands out past the tile's corner.
inline constexpr int kTileSize = 180, kPictureSize = 150, kBadgeSize = 60, kBadgeMark = 43;
inline constexpr int kCanvas = 192; // 16 cells of 12 pixels a side
inline constexpr int kCell = 12;
// The share of the cells whose differences count: 13 of 256, about a 44-pixel square.
inline constexpr double kFingertipShare = 0.05;

struct Tile {
    std::vector<Rgb> linear; // kCanvas x kCanvas, rows top first, as the screen shows it
};

Tile drawShelfTile(const Picture& atlas, const GoodLook& look, Rgba8 tileColour, Rgba8 background);

// How differently two tiles look to `vision`: the colour difference between the mean colours of
// the same small cell of both, averaged over the most different cells that together cover a
// fingertip's area. Two goods that differ only in a tint a colour-blind child cannot see come
// out close; a badge, a pattern or another outline makes that area far apart.
float tileDifference(const Tile& a, const Tile& b, Vision vision);

} // namespace colour
