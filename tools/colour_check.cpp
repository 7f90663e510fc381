// The goods of one store never look alike to a colour-blind child: every good of each store is
// drawn from the built atlas as the shelf shows it, seen with typical vision and with protanopia,
// deuteranopia and tritanopia simulated (tools/colour/vision.hpp), and every two goods of a
// store must differ somewhere by at least the threshold (tools/colour/shelf_tile.hpp).
//
//   colour_check content_dir [--threshold DELTA_E] [--sheet STORE out.png]
//
// Prints the closest pair of each store for each vision; exits 1 when a pair is closer than the
// threshold. --sheet writes the goods of store STORE (0 … 9) in rows, one per vision.
//
// The threshold, 20 (CIELAB 1976): 2.3 is a difference a trained eye just sees side by side in
// good light; around 10 most people tell two colours apart at a glance. A child glancing at a
// phone in a bright room has neither the light nor the patience, so we ask twice that, over a
// region a fingertip wide.

#include "colour/shelf_tile.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace colour;

namespace {

// Stores are counted from 0 in file names and for --sheet, but from 1 in the report: --sheet 3
// draws level3.json, printed as store 4.
constexpr int kStores = 10;
constexpr float kDefaultThreshold = 20;

struct Good {
    // The number given in the content file, used only in messages; pairs are found by position in
    // Store::goods.
    int n = 0;
    std::string name; // picture and badge, for the report
    GoodLook look;
};

struct Store {
    std::string title;
    // `tile` is painted behind the picture, `shelf` is the background around the tile.
    Rgba8 tile, shelf;
    std::vector<Good> goods;
};

nlohmann::json readJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        // The arguments after the text are no callback, exceptions on, and comments ignored. A
        // syntax error is rethrown below with the path, which the parser doesn't know.
        return nlohmann::json::parse(text, nullptr, true, true); // content files carry comments
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

// A value that isn't a string and a string that isn't a colour end in the same error; `where`
// names the file and field for whoever edits the content.
Rgba8 colourOf(const nlohmann::json& value, const std::string& where) {
    if (value.is_string())
        if (auto c = parseHexColour(value.get<std::string>())) return *c;
    throw std::runtime_error(where + ": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " +
                             value.dump());
}

Picture loadAtlas(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) throw std::runtime_error("cannot read " + path.string() + ": " + IMG_GetError());
    // RGBA32 means the bytes R, G, B, A in memory on either byte order, which is the layout
    // sample() indexes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error(std::string("cannot convert the atlas: ") + SDL_GetError());
    Picture p{rgba->w, rgba->h, {}};
    p.rgba.resize(static_cast<std::size_t>(p.w) * p.h * 4);
    // Copied row by row because a surface's pitch may be larger than w * 4, while Picture has no
    // gaps between rows.
    for (int y = 0; y < p.h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, p.w * 4,
                    p.rgba.begin() + static_cast<std::ptrdiff_t>(y) * p.w * 4);
    SDL_FreeSurface(rgba);
    return p;
}

std::map<std::string, PixelRect> atlasRects(const fs::path& path) {
    std::map<std::string, PixelRect> rects;
    const nlohmann::json index = readJson(path);
    for (auto& [name, r] : index.at("pictures").items())
        rects[name] = {r.at("x"), r.at("y"), r.at("w"), r.at("h")};
    return rects;
}

// Reads one store's screen file and resolves its picture names to atlas rectangles, so drawing
// needs no lookups. A missing required key, a bad colour or a name the atlas lacks throws, which
// ends the whole check.
Store readStore(const fs::path& contentDir, int s, const std::map<std::string, PixelRect>& rects) {
    const fs::path path = contentDir / "screens" / ("level" + std::to_string(s) + ".json");
    const nlohmann::json with = readJson(path).at("with");
    const std::string where = path.string();
    Store store{with.at("title"),
                colourOf(with.at("tile"), where + " tile"),
                colourOf(with.at("shelf"), where + " shelf"),
                {}};
    auto rectOf = [&](const std::string& picture) {
        auto it = rects.find(picture);
        if (it == rects.end())
            throw std::runtime_error(where + ": the atlas has no picture \"" + picture + "\"");
        return it->second;
    };
    for (const nlohmann::json& g : with.at("goods")) {
        Good good;
        good.n = g.at("n");
        // A missing badge and an empty one both mean no badge. badgeColor and badgeDisc are still
        // required then, as they are read with at() below.
        const std::string picture = g.at("picture"), badge = g.value("badge", "");
        good.name = picture + (badge.empty() ? "" : "+" + badge);
        const std::string at = where + " good " + std::to_string(good.n);
        good.look.picture = rectOf(picture);
        good.look.tint = colourOf(g.at("tint"), at + " tint");
        if (!badge.empty()) good.look.badge = rectOf(badge);
        good.look.badgeColour = colourOf(g.at("badgeColor"), at + " badgeColor");
        good.look.badgeDisc = colourOf(g.at("badgeDisc"), at + " badgeDisc");
        store.goods.push_back(good);
    }
    return store;
}

// Draws one column per good and one row per entry of kVisions, with white gaps between and around
// them. Five goods make a sheet of 5 * 204 + 12 = 1032 by 4 * 204 + 12 = 828 pixels.
void writeSheet(const Store& store, const std::vector<Tile>& tiles, const fs::path& out) {
    constexpr int kGap = 12;
    const int columns = static_cast<int>(tiles.size()), rows = static_cast<int>(kVisions.size());
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, columns * (kCanvas + kGap) + kGap,
                                       rows * (kCanvas + kGap) + kGap, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) throw std::runtime_error(std::string("cannot make the sheet: ") + SDL_GetError());
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 255));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const Tile& tile = tiles[static_cast<std::size_t>(column)];
            for (int y = 0; y < kCanvas; ++y)
                for (int x = 0; x < kCanvas; ++x) {
                    // The tiles hold linear light, so the vision is simulated first and toSrgb
                    // encodes the result for the PNG, the same simulation the comparison uses.
                    Rgb c = simulate(tile.linear[static_cast<std::size_t>(y) * kCanvas + x],
                                     kVisions[static_cast<std::size_t>(row)]);
                    // Rows step by pitch, which counts bytes, and columns by 4 bytes a pixel.
                    auto* px = static_cast<std::uint8_t*>(sheet->pixels) +
                               (kGap + row * (kCanvas + kGap) + y) * sheet->pitch +
                               (kGap + column * (kCanvas + kGap) + x) * 4;
                    // Adding 0.5 rounds to nearest; toSrgb clamps its input, so the product stays
                    // within a byte.
                    px[0] = static_cast<std::uint8_t>(toSrgb(c.r) * 255 + 0.5f);
                    px[1] = static_cast<std::uint8_t>(toSrgb(c.g) * 255 + 0.5f);
                    px[2] = static_cast<std::uint8_t>(toSrgb(c.b) * 255 + 0.5f);
                    px[3] = 255;
                }
        }
    // The result is kept so the surface is freed before a failure throws.
    const int saved = IMG_SavePNG(sheet, out.string().c_str());
    SDL_FreeSurface(sheet);
    if (saved != 0)
        throw std::runtime_error("cannot write " + out.string() + ": " + IMG_GetError());
    std::printf("colour_check: %s's goods in rows typical, protanopia, deuteranopia, tritanopia: "
                "%s\n",
                store.title.c_str(), out.string().c_str());
}

// Returns 0 when every pair is far enough apart, 1 when some pair is too close, and 2 for wrong
// usage. The atlas is loaded once and shared by all stores.
int run(int argc, char** argv) {
    std::vector<std::string> positional;
    float threshold = kDefaultThreshold;
    int sheetStore = -1;
    fs::path sheetPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option short of its values, or an unknown one, falls through to the positional
        // arguments, so "content --threshold" counts two of them and ends in the usage text.
        if (arg == "--threshold" && i + 1 < argc)
            threshold = std::stof(argv[++i]);
        else if (arg == "--sheet" && i + 2 < argc) {
            sheetStore = std::stoi(argv[++i]);
            sheetPath = argv[++i];
        } else
            positional.push_back(arg);
    }
    // The sheet's path and store must come together: --sheet -1 out.png sets a path with a
    // negative store and is refused, as is store 10.
    if (positional.size() != 1 || (sheetPath.empty() != (sheetStore < 0)) ||
        sheetStore >= kStores) {
        std::cerr << "usage: colour_check content_dir [--threshold DELTA_E] [--sheet STORE "
                     "out.png]\n";
        return 2;
    }
    const fs::path content = positional[0];
    const Picture atlas = loadAtlas(content / "pictures" / "atlas.png");
    const auto rects = atlasRects(content / "pictures" / "atlas.json");
    int failures = 0;
    for (int s = 0; s < kStores; ++s) {
        const Store store = readStore(content, s, rects);
        // Tiles stay in the order of store.goods, so one index serves both. Each is drawn once and
        // reused for all visions, since simulation happens in the comparison.
        std::vector<Tile> tiles;
        for (const Good& g : store.goods)
            tiles.push_back(drawShelfTile(atlas, g.look, store.tile, store.shelf));
        std::printf("colour_check: store %d, %s\n", s + 1, store.title.c_str());
        for (Vision vision : kVisions) {
            // Starts above any difference two tiles can have, so the first pair replaces it. A
            // store with a single good has no pair and passes.
            float closest = 1e9f;
            std::size_t ci = 0, cj = 0;
            for (std::size_t i = 0; i < tiles.size(); ++i)
                for (std::size_t j = i + 1; j < tiles.size(); ++j) {
                    const float d = tileDifference(tiles[i], tiles[j], vision);
                    if (d < closest) closest = d, ci = i, cj = j;
                }
            const Good &a = store.goods[ci], &b = store.goods[cj];
            // A difference equal to the threshold passes.
            const bool ok = closest >= threshold;
            std::printf("  %-4s %-13s closest: good %d (%s) and good %d (%s), delta E %.1f\n",
                        ok ? "ok" : "FAIL", std::string(visionName(vision)).c_str(), a.n,
                        a.name.c_str(), b.n, b.name.c_str(), closest);
            // Counts store and vision combinations, not pairs of goods, so one store can add at
            // most 4. The loop goes on, so a single run reports every store.
            if (!ok) ++failures;
        }
        // Written whether or not the store passed, so a failing store can be looked at.
        if (s == sheetStore) writeSheet(store, tiles, sheetPath);
    }
    if (failures) {
        std::fprintf(stderr,
                     "colour_check: %d store and vision pairs have two goods closer than delta E "
                     "%.0f: give one of them a badge or a pattern, or another picture\n",
                     failures, threshold);
        return 1;
    }
    std::printf("colour_check: every two goods of a store differ by delta E %.0f or more, to "
                "every vision\n",
                threshold);
    return 0;
}

} // namespace

// Exceptions, such as an unreadable file or a number std::stof rejects, also exit with 1; the
// message on stderr tells them from a pair that is too close.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "colour_check: error: " << e.what() << '\n';
        return 1;
    }
}
