// The colour check's eye: two goods that differ only by a tint a colour-blind child cannot see
// must come out close for that vision and far for typical vision, and a badge must part them.
#include "colour/shelf_tile.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace colour;

namespace {

// A 40 x 40 atlas strip: a white disc (the good) and beside it a solid white square (a badge).
Picture twoShapes() {
    Picture p{80, 40, std::vector<std::uint8_t>(80 * 40 * 4, 0)};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool disc = x < 40 && (x - 19.5) * (x - 19.5) + (y - 19.5) * (y - 19.5) < 400;
            const bool square = x >= 44 && x < 76 && y >= 4 && y < 36;
            if (!disc && !square) continue;
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * 80 + x) * 4];
            px[0] = px[1] = px[2] = px[3] = 255;
        }
    return p;
}

constexpr PixelRect kDisc{0, 0, 40, 40}, kSquare{40, 0, 40, 40};
constexpr Rgba8 kTile{255, 250, 240, 255}, kShelf{230, 220, 200, 255};
constexpr Rgba8 kRed{200, 70, 50, 255};

// The tint a deuteranope sees exactly as kRed: kRed as their eye renders it.
Rgba8 redAsDeuteranopesSeeIt() {
    auto ch = [](std::uint8_t v) { return toLinear(v / 255.0f); };
    Rgb seen = simulate({ch(kRed.r), ch(kRed.g), ch(kRed.b)}, Vision::Deuteranopia);
    auto back = [](float l) { return static_cast<std::uint8_t>(std::lround(toSrgb(l) * 255)); };
    return {back(seen.r), back(seen.g), back(seen.b), 255};
}

GoodLook look(PixelRect picture, Rgba8 tint, bool badge = false) {
    GoodLook l{picture, tint, std::nullopt, {255, 255, 255, 255}, {0, 0, 0, 0}};
    if (badge) {
        l.badge = kSquare;
        l.badgeColour = {255, 200, 40, 255};
        l.badgeDisc = {74, 52, 38, 255};
    }
    return l;
}

struct Case {
    const char* what;
    GoodLook a, b;
    Vision vision;
    bool farApart; // at least the check's 20
};

class TileDifference : public ::testing::TestWithParam<Case> {};

TEST_P(TileDifference, SeparatesWhatTheEyeSeparates) {
    const Case& c = GetParam();
    const Picture atlas = twoShapes();
    const float d = tileDifference(drawShelfTile(atlas, c.a, kTile, kShelf),
                                   drawShelfTile(atlas, c.b, kTile, kShelf), c.vision);
    if (c.farApart)
        EXPECT_GE(d, 20) << c.what;
    else
        EXPECT_LT(d, 5) << c.what;
}

const Rgba8 kOlive = redAsDeuteranopesSeeIt();

INSTANTIATE_TEST_SUITE_P(
    Goods, TileDifference,
    ::testing::Values(Case{"one good twice", look(kDisc, kRed), look(kDisc, kRed), Vision::Typical,
                           false},
                      Case{"red and olive, typical eye", look(kDisc, kRed), look(kDisc, kOlive),
                           Vision::Typical, true},
                      Case{"red and olive, deuteranope", look(kDisc, kRed), look(kDisc, kOlive),
                           Vision::Deuteranopia, false},
                      Case{"red and olive, one badged, deuteranope", look(kDisc, kRed),
                           look(kDisc, kOlive, true), Vision::Deuteranopia, true},
                      Case{"the same tint, one badged, tritanope", look(kDisc, kRed),
                           look(kDisc, kRed, true), Vision::Tritanopia, true},
                      Case{"another outline, same tint, protanope", look(kDisc, kRed),
                           look(kSquare, kRed), Vision::Protanopia, true}));

TEST(HexColour, ReadsSixAndEightDigitsAndRefusesTheRest) {
    ASSERT_TRUE(parseHexColour("#FFB3D1"));
    EXPECT_EQ(parseHexColour("#FFB3D1")->g, 0xB3);
    EXPECT_EQ(parseHexColour("#FFFFFF00")->a, 0);
    for (const char* bad : {"", "FFB3D1", "#FFB3D", "#GGGGGG", "#FFB3D1A"})
        EXPECT_FALSE(parseHexColour(bad)) << bad;
}

} // namespace
