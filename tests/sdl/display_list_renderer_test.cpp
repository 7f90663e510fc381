// The desktop's renderer (and the headless shots, which share it) draws scaled and turned
// pictures filtered: SDL's software renderer samples turned triangles at the nearest pixel,
// so a turned picture goes as one turned copy. It must still land where the command says,
// mirrored the same way.
#include "platform/sdl/display_list_renderer.hpp"
#include "tests/support/log_lines.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 200;

struct Drawn {
    SDL_Surface* surface = nullptr;
    ~Drawn() { SDL_FreeSurface(surface); }
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
    bool reddish(int x, int y) const {
        const std::uint32_t p = at(x, y); // ARGB
        return ((p >> 16) & 255) > 200 && (p & 255) < 60;
    }
};

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        dir_ = fs::temp_directory_path() / ("renderer_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // A 16 x 16 picture: the left half red, the right half a blue and green checker.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                std::uint8_t* p = px + y * s->pitch + x * 4;
                const bool red = x < 8, blue = (x + y) % 2 == 0;
                p[0] = red ? 255 : 0;
                p[1] = red ? 0 : (blue ? 0 : 255);
                p[2] = red ? 0 : (blue ? 255 : 0);
                p[3] = 255;
            }
        atlas_ = (dir_ / "atlas.png").string();
        ASSERT_EQ(IMG_SavePNG(s, atlas_.c_str()), 0);
        SDL_FreeSurface(s);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        SDL_Quit();
    }

    // One picture command over the whole atlas, drawn on a software renderer.
    void draw(float rotation, bool mirrored, Drawn& out) {
        out.surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out.surface);
        ASSERT_NE(renderer, nullptr);
        {
            host::DisplayListRenderer drawer(renderer, atlas_, "", log_);
            eng::DisplayList list;
            eng::DrawCommand c;
            c.kind = eng::DrawCommand::Kind::Picture;
            c.centre = {100, 100};
            c.size = {120, 120};
            c.rotation = rotation;
            c.mirrored = mirrored;
            c.color = {255, 255, 255, 255};
            c.picture = "test";
            c.atlas = {0, 0, 16, 16};
            list.commands.push_back(c);
            drawer.draw(list, host::Letterbox::fit({kSide, kSide}, {kSide, kSide}));
            SDL_RenderPresent(renderer);
        }
        SDL_DestroyRenderer(renderer);
    }

    std::size_t coloursInside(const Drawn& d) {
        std::set<std::uint32_t> seen;
        for (int y = 70; y < 130; ++y)
            for (int x = 110; x < 150; ++x)
                seen.insert(d.at(x, y));
        return seen.size();
    }

    fs::path dir_;
    std::string atlas_;
    eng::test::LogLines log_;
};

TEST_F(RendererTest, TurnedPicturesAreFiltered) {
    for (float turn : {0.0f, 30.0f}) {
        SCOPED_TRACE(turn);
        Drawn d;
        draw(turn, false, d);
        // The checker scaled 7.5 times: nearest sampling shows its two colours only.
        EXPECT_GT(coloursInside(d), 8u);
    }
    EXPECT_TRUE(log_.errors().empty());
}

TEST_F(RendererTest, TurnedPicturesLandAsTheCommandSays) {
    struct Case {
        float rotation;
        bool mirrored;
        int redX, redY; // a point that must be red
    };
    // Clockwise on screen with y down: the red left half turns to the top at 90 degrees;
    // mirrored first, it is the right half and turns to the bottom.
    const Case cases[] = {{0, false, 60, 100},  {0, true, 140, 100},    {90, false, 100, 60},
                          {90, true, 100, 140}, {180, false, 140, 100}, {-90, false, 100, 140}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << (c.mirrored ? " mirrored" : ""));
        Drawn d;
        draw(c.rotation, c.mirrored, d);
        EXPECT_TRUE(d.reddish(c.redX, c.redY));
        EXPECT_FALSE(d.reddish(200 - c.redX, 200 - c.redY));
    }
}

} // namespace
