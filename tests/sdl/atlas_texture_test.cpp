// The window draws its first frame from pieces of the decoded atlas and the rest once the whole
// atlas is read behind it: every frame must look as it does drawn from the whole atlas, a picture
// no piece holds must wait for the atlas rather than go missing, and a decoded atlas that does not
// match its header must give way to the PNG.
#include "platform/sdl/display_list_renderer.hpp"
#include "tests/support/log_lines.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kAtlasWidth = 60, kAtlasHeight = 24, kCanvasSide = 160;
// Two 16 x 16 pictures with the atlas's padding of 2 round them.
const eng::Rect kLeft{2, 2, 16, 16}, kRight{22, 4, 16, 16};

using Loading = host::AtlasTexture::Loading;

class AtlasTextureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        dir_ = fs::temp_directory_path() / ("atlas_texture_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Every pixel its own colour, half of them half clear, so any sampling difference shows.
        pixels_.resize(std::size_t(kAtlasWidth) * kAtlasHeight);
        for (int y = 0; y < kAtlasHeight; ++y)
            for (int x = 0; x < kAtlasWidth; ++x) {
                const std::uint32_t a = (x + y) % 2 ? 0xFF : 0x80;
                pixels_[y * kAtlasWidth + x] = a << 24 | std::uint32_t(x * 4) << 16 |
                                               std::uint32_t(y * 10) << 8 |
                                               std::uint32_t(255 - x * 4);
            }
        png_ = (dir_ / "atlas.png").string();
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), kAtlasWidth, kAtlasHeight, 32,
                                               kAtlasWidth * 4, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(IMG_SavePNG(s, png_.c_str()), 0);
        SDL_FreeSurface(s);
        writeDecoded(pixels_.size());
    }
    void TearDown() override {
        fs::remove_all(dir_);
        SDL_Quit();
    }

    // The decoded atlas beside the PNG, with `count` of its pixels.
    void writeDecoded(std::size_t count) {
        std::ofstream out(dir_ / "atlas.argb", std::ios::binary | std::ios::trunc);
        out.write("SHOPARGB", 8);
        for (std::uint32_t v : {std::uint32_t(kAtlasWidth), std::uint32_t(kAtlasHeight)}) {
            const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
            out.write(b, 4);
        }
        out.write(reinterpret_cast<const char*>(pixels_.data()), std::streamsize(count * 4));
    }

    static eng::DrawCommand picture(const eng::Rect& at, eng::Vec2 centre, float rotation) {
        eng::DrawCommand c;
        c.kind = eng::DrawCommand::Kind::Picture;
        c.centre = centre;
        c.size = {70, 70};
        c.rotation = rotation;
        c.color = {255, 255, 255, 255};
        c.picture = "test";
        c.atlas = at;
        return c;
    }

    // The pixels one frame of `list` leaves, drawn by a renderer that lives for the test.
    struct Canvas {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kCanvasSide, kCanvasSide, 32,
                                                              SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ~Canvas() {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
        std::vector<std::uint32_t> draw(host::DisplayListRenderer& drawer,
                                        const eng::DisplayList& list) {
            drawer.draw(
                list, host::Letterbox::fit({kCanvasSide, kCanvasSide}, {kCanvasSide, kCanvasSide}));
            SDL_RenderPresent(renderer);
            const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
            return {p, p + kCanvasSide * kCanvasSide};
        }
    };

    static void waitForWholeAtlas(host::DisplayListRenderer& drawer) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!drawer.atlasComplete() && std::chrono::steady_clock::now() < until) {
            drawer.frameShown();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    fs::path dir_;
    std::string png_;
    std::vector<std::uint32_t> pixels_;
    eng::test::LogLines log_;
};

TEST_F(AtlasTextureTest, PiecesDrawEveryPixelAsTheWholeAtlasDoes) {
    for (float turn : {0.0f, 30.0f}) {
        SCOPED_TRACE(turn);
        eng::DisplayList list;
        list.commands = {picture(kLeft, {45, 80}, turn), picture(kRight, {115, 80}, -turn)};
        Canvas wholeCanvas, piecesCanvas;
        host::DisplayListRenderer whole(wholeCanvas.renderer, png_, "", log_, Loading::Whole);
        host::DisplayListRenderer pieces(piecesCanvas.renderer, png_, "", log_,
                                         Loading::PieceByPiece);
        const std::vector<std::uint32_t> expected = wholeCanvas.draw(whole, list);
        EXPECT_FALSE(pieces.atlasComplete());
        EXPECT_EQ(piecesCanvas.draw(pieces, list), expected) << "the first frame, from pieces";
        pieces.frameShown();
        EXPECT_EQ(piecesCanvas.draw(pieces, list), expected) << "while the atlas is read";
        waitForWholeAtlas(pieces);
        ASSERT_TRUE(pieces.atlasComplete());
        EXPECT_EQ(piecesCanvas.draw(pieces, list), expected) << "from the whole atlas";
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(AtlasTextureTest, APictureNoPieceHoldsWaitsForTheWholeAtlasInsteadOfGoingMissing) {
    eng::DisplayList first, later;
    first.commands = {picture(kLeft, {80, 80}, 0)};
    later.commands = {picture(kRight, {80, 80}, 0)};
    Canvas wholeCanvas, piecesCanvas;
    host::DisplayListRenderer whole(wholeCanvas.renderer, png_, "", log_, Loading::Whole);
    host::DisplayListRenderer pieces(piecesCanvas.renderer, png_, "", log_, Loading::PieceByPiece);
    piecesCanvas.draw(pieces, first);
    pieces.frameShown(); // the whole atlas is on its way
    EXPECT_EQ(piecesCanvas.draw(pieces, later), wholeCanvas.draw(whole, later));
    EXPECT_TRUE(pieces.atlasComplete());
    EXPECT_FALSE(log_.has("is not in the atlas"));
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(AtlasTextureTest, ADecodedAtlasShorterThanItsHeaderGivesWayToThePng) {
    eng::DisplayList list;
    list.commands = {picture(kLeft, {45, 80}, 0), picture(kRight, {115, 80}, 0)};
    Canvas expectedCanvas;
    host::DisplayListRenderer fromDecoded(expectedCanvas.renderer, png_, "", log_, Loading::Whole);
    const std::vector<std::uint32_t> expected = expectedCanvas.draw(fromDecoded, list);
    writeDecoded(pixels_.size() - 1);
    for (Loading loading : {Loading::Whole, Loading::PieceByPiece}) {
        SCOPED_TRACE(loading == Loading::Whole ? "whole" : "piece by piece");
        Canvas canvas;
        host::DisplayListRenderer drawer(canvas.renderer, png_, "", log_, loading);
        EXPECT_TRUE(drawer.atlasComplete()); // the PNG, decoded at once
        // The same pictures from the PNG, within the rounding of its texture's other format.
        std::vector<std::uint32_t> drawn = canvas.draw(drawer, list);
        int worst = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(int((drawn[i] >> shift) & 255) -
                                                 int((expected[i] >> shift) & 255)));
        EXPECT_LE(worst, 2);
    }
    EXPECT_TRUE(log_.errors().empty());
}

} // namespace
