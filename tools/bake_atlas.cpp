// Bakes the game's pictures: each emoji named in pictures.json is drawn with the colour emoji
// font, each drawing named in drawings.json (an SVG file in content/art/) is rasterised at two
// device pixels per layout point, and all are packed into one PNG atlas with a JSON index of
// rectangles, named alike.
//
//   bake_atlas pictures.json out_dir [--drawings drawings.json --rsvg rsvg-convert]
//              [--sheet sheet.png] [--emoji-font f.ttf] [--label-font f.ttf]
//
// Writes out_dir/atlas.png and out_dir/atlas.json; --sheet also writes a labelled contact sheet
// for a person to review. Any picture the font cannot draw, and any drawing that is missing or
// broken, fails the run, naming the picture and its file.

#include "atlas/contact_sheet.hpp"
#include "atlas/drawing_renderer.hpp"
#include "atlas/emoji_renderer.hpp"
#include "atlas/shelf_pack.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using atlas::SurfacePtr;

namespace {

constexpr int kPadding = 2;
// The largest texture every phone GPU we target accepts.
constexpr int kMaxAtlasSide = 4096;

struct Options {
    std::string picturesPath;
    std::string outDir;
    std::string sheetPath;
    std::string drawingsPath;
    std::string rsvg = "/usr/bin/rsvg-convert";
    std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::string labelFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
};

Options parseArgs(int argc, char** argv) {
    Options o;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--sheet")
            o.sheetPath = value();
        else if (arg == "--drawings")
            o.drawingsPath = value();
        else if (arg == "--rsvg")
            o.rsvg = value();
        else if (arg == "--emoji-font")
            o.emojiFont = value();
        else if (arg == "--label-font")
            o.labelFont = value();
        else if (arg.starts_with("--"))
            throw std::runtime_error("unknown option " + arg);
        else
            positional.push_back(arg);
    }
    if (positional.size() != 2)
        throw std::runtime_error(
            "usage: bake_atlas pictures.json out_dir [--drawings drawings.json "
            "--rsvg rsvg-convert] [--sheet sheet.png] [--emoji-font f.ttf] "
            "[--label-font f.ttf]");
    o.picturesPath = positional[0];
    o.outDir = positional[1];
    return o;
}

bool isValidName(const std::string& name) {
    if (name.empty() || name[0] < 'a' || name[0] > 'z') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Authoring order is kept so related pictures sit together in the atlas and on the sheet.
// `what` says what each value is ("emoji", "SVG file").
nlohmann::ordered_json readPictureList(const std::string& path, const std::string& what) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    nlohmann::ordered_json doc;
    try {
        doc = nlohmann::ordered_json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    if (!doc.is_object() || doc.empty())
        throw std::runtime_error(path + ": expected an object of picture name -> " + what);
    for (const auto& [name, value] : doc.items()) {
        if (!isValidName(name))
            throw std::runtime_error(path + ": picture name \"" + name +
                                     "\" must be lower-case ASCII letters, digits and _");
        if (!value.is_string())
            throw std::runtime_error(path + ": picture \"" + name + "\" must be a string, its " +
                                     what);
    }
    return doc;
}

void savePng(SDL_Surface* s, const fs::path& path) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    if (IMG_SavePNG(s, path.string().c_str()) != 0)
        throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

void writeIndex(const fs::path& path, const std::vector<std::string>& names,
                const atlas::Packing& packing) {
    nlohmann::ordered_json index;
    index["image"] = "atlas.png";
    index["width"] = packing.width;
    index["height"] = packing.height;
    auto& pictures = index["pictures"];
    pictures = nlohmann::ordered_json::object();
    for (size_t i = 0; i < names.size(); ++i) {
        const atlas::Rect& r = packing.rects[i];
        pictures[names[i]] = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
    }
    std::ofstream out(path);
    out << index.dump(1) << '\n';
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

int run(const Options& o) {
    const auto list = readPictureList(o.picturesPath, "emoji");

    std::vector<std::string> names;
    std::vector<SurfacePtr> images;
    std::vector<atlas::Rect> sizes;
    {
        const atlas::EmojiRenderer renderer(o.emojiFont);
        bool anyColour = false;
        for (const auto& [name, value] : list.items()) {
            SurfacePtr image = renderer.render(name, value.get<std::string>());
            anyColour = anyColour || atlas::hasColour(image.get());
            sizes.push_back({0, 0, image->w, image->h});
            names.push_back(name);
            images.push_back(std::move(image));
        }
        // A few pictures are grey by design (white heart); all of them grey means the font
        // was drawn without its colour bitmaps.
        if (!anyColour)
            throw std::runtime_error("every picture came out grey: the emoji font lost its colour");
    }
    if (!o.drawingsPath.empty()) {
        const auto drawings = readPictureList(o.drawingsPath, "SVG file");
        const fs::path folder = fs::path(o.drawingsPath).parent_path();
        // rsvg-convert's pictures pass through a folder of this run's own, gone at the end
        // however the run ends.
        struct Scratch {
            fs::path path = fs::temp_directory_path() /
                            ("bake_atlas-" + std::to_string(static_cast<long>(::getpid())));
            ~Scratch() {
                std::error_code ec;
                fs::remove_all(path, ec);
            }
        } scratch;
        const atlas::DrawingRenderer renderer(o.rsvg, scratch.path);
        for (const auto& [name, value] : drawings.items()) {
            if (list.contains(name))
                throw std::runtime_error(o.drawingsPath + ": picture \"" + name +
                                         "\" is also an emoji of " + o.picturesPath);
            SurfacePtr image = renderer.render(name, folder / value.get<std::string>());
            sizes.push_back({0, 0, image->w, image->h});
            names.push_back(name);
            images.push_back(std::move(image));
        }
    }

    const atlas::Packing packing = atlas::packShelves(sizes, kPadding, kMaxAtlasSide);
    if (packing.rects.size() != sizes.size())
        throw std::runtime_error("the pictures do not fit in an atlas of " +
                                 std::to_string(kMaxAtlasSide) + " pixels on a side");

    SurfacePtr sheet = atlas::makeSurface(packing.width, packing.height);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
    for (size_t i = 0; i < images.size(); ++i) {
        // Copy colour and alpha as they are; blending onto the transparent sheet would darken.
        SDL_SetSurfaceBlendMode(images[i].get(), SDL_BLENDMODE_NONE);
        SDL_Rect to{packing.rects[i].x, packing.rects[i].y, packing.rects[i].w, packing.rects[i].h};
        if (SDL_BlitSurface(images[i].get(), nullptr, sheet.get(), &to) != 0)
            throw std::runtime_error("cannot place picture " + names[i] + ": " + SDL_GetError());
    }

    const fs::path outDir = o.outDir;
    fs::create_directories(outDir);
    savePng(sheet.get(), outDir / "atlas.png");
    writeIndex(outDir / "atlas.json", names, packing);

    if (!o.sheetPath.empty()) {
        std::vector<atlas::NamedPicture> named;
        for (size_t i = 0; i < images.size(); ++i)
            named.push_back({names[i], images[i].get()});
        SurfacePtr contact = atlas::makeContactSheet(named, o.labelFont);
        savePng(contact.get(), o.sheetPath);
    }
    std::cout << "bake_atlas: " << names.size() << " pictures, atlas " << packing.width << "x"
              << packing.height << " in " << outDir.string() << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Only the font and image libraries: no display is needed to bake.
    if (TTF_Init() != 0) {
        std::cerr << "bake_atlas: TTF_Init failed: " << TTF_GetError() << '\n';
        return 1;
    }
    int rc = 1;
    try {
        rc = run(parseArgs(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "bake_atlas: error: " << e.what() << '\n';
    }
    TTF_Quit();
    return rc;
}
