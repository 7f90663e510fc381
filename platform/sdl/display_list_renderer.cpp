#include "platform/sdl/display_list_renderer.hpp"

#include "engine/platform/services.hpp"
#include "platform/sdl/media_files.hpp"
#include "platform/sdl/quad_geometry.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace host {

namespace {

constexpr SDL_Color kBars{24, 22, 28, 255};
constexpr SDL_Color kContentBackground{250, 246, 238, 255};
// Drawn where a picture is missing from the atlas, so the gap shows in every screenshot.
constexpr eng::Color kMissingPicture{255, 0, 255, 160};

// The atlas as the build decoded it (tools/atlas_raw.cpp) beside the PNG, ".argb" for ".png",
// in the window's pixel format: read straight into the texture, with no decode, no buffer of
// its own and no conversion.
struct DecodedAtlas {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, std::fclose};
    std::uint32_t width = 0, height = 0;
};

// Opened and checked against its own header and size; no file when it does not match.
DecodedAtlas openDecodedAtlas(const std::string& pngPath) {
    DecodedAtlas atlas;
    std::string path = pngPath;
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".png") != 0) return atlas;
    path.replace(path.size() - 4, 4, ".argb");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in) return atlas;
    unsigned char header[16];
    if (std::fread(header, 1, 16, in.get()) != 16 || std::memcmp(header, "SHOPARGB", 8) != 0)
        return atlas;
    auto get32 = [&](int at) {
        return static_cast<std::uint32_t>(header[at]) |
               static_cast<std::uint32_t>(header[at + 1]) << 8 |
               static_cast<std::uint32_t>(header[at + 2]) << 16 |
               static_cast<std::uint32_t>(header[at + 3]) << 24;
    };
    std::uint32_t w = get32(8), h = get32(12);
    constexpr std::uint32_t kMaxSide = 8192;
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return atlas;
    if (std::fseek(in.get(), 0, SEEK_END) != 0 ||
        std::ftell(in.get()) != static_cast<long>(16 + std::uint64_t{w} * h * 4) ||
        std::fseek(in.get(), 16, SEEK_SET) != 0)
        return atlas;
    atlas.file = std::move(in);
    atlas.width = w;
    atlas.height = h;
    return atlas;
}

SDL_Texture* loadDecodedAtlas(SDL_Renderer* renderer, const std::string& pngPath) {
    DecodedAtlas atlas = openDecodedAtlas(pngPath);
    if (!atlas.file) return nullptr;
    const int w = static_cast<int>(atlas.width), h = static_cast<int>(atlas.height);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    const std::size_t row = std::size_t{atlas.width} * 4;
    auto* rows = static_cast<unsigned char*>(pixels);
    if (ok && static_cast<std::size_t>(pitch) == row) // one read for the whole picture
        ok = std::fread(rows, row, atlas.height, atlas.file.get()) == atlas.height;
    else
        for (int y = 0; ok && y < h; ++y)
            ok = std::fread(rows + std::size_t(y) * pitch, 1, row, atlas.file.get()) == row;
    if (pixels) SDL_UnlockTexture(texture);
    if (!ok) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

} // namespace

bool decodedAtlasUsable(const std::string& pngPath) {
    return openDecodedAtlas(pngPath).file != nullptr;
}

DisplayListRenderer::DisplayListRenderer(SDL_Renderer* renderer, const std::string& atlasPath,
                                         const std::string& fontPath, eng::Log& log)
    : renderer_(renderer), log_(log), texts_(renderer, fontPath, log) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    turnedCopies_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (atlasPath.empty()) {
        log_.warning("the content names no picture atlas; pictures are not drawn");
        return;
    }
    std::string problem;
    atlas_ = loadDecodedAtlas(renderer_, atlasPath);
    if (!atlas_) {
        SDL_Surface* pixels = loadPicture(atlasPath, problem);
        if (pixels) {
            atlas_ = SDL_CreateTextureFromSurface(renderer_, pixels);
            SDL_FreeSurface(pixels);
            if (!atlas_) problem = SDL_GetError();
        }
    }
    if (!atlas_) {
        log_.error("cannot load the picture atlas " + atlasPath + ": " + problem);
        return;
    }
    SDL_QueryTexture(atlas_, nullptr, nullptr, &atlasWidth_, &atlasHeight_);
    SDL_SetTextureBlendMode(atlas_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeLinear);
}

DisplayListRenderer::~DisplayListRenderer() {
    SDL_DestroyTexture(atlas_);
}

void DisplayListRenderer::draw(const eng::DisplayList& list, const Letterbox& box) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    SDL_Rect area{static_cast<int>(std::lround(box.offset.x)),
                  static_cast<int>(std::lround(box.offset.y)),
                  static_cast<int>(std::lround(box.content.x * box.scale)),
                  static_cast<int>(std::lround(box.content.y * box.scale))};
    SDL_SetRenderDrawColor(renderer_, kContentBackground.r, kContentBackground.g,
                           kContentBackground.b, kContentBackground.a);
    SDL_RenderFillRect(renderer_, &area);
    // What lies beyond the content's edge (the rest of a wide aisle) stays out of the bars.
    SDL_RenderSetClipRect(renderer_, &area);
    for (const eng::DrawCommand& cmd : list.commands) {
        switch (cmd.kind) {
        case eng::DrawCommand::Kind::Rect:
            add(nullptr, shapeTriangles(cmd, box));
            break;
        case eng::DrawCommand::Kind::Picture:
            drawPicture(cmd, box);
            break;
        case eng::DrawCommand::Kind::Text:
            drawText(cmd, box);
            break;
        }
    }
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.endFrame();
}

// Consecutive commands with the same texture (or none) go to the renderer as one batch; the
// order of drawing stays that of the list.
void DisplayListRenderer::add(SDL_Texture* texture, const Triangles& t) {
    if (texture != batchTexture_) flush();
    batchTexture_ = texture;
    int base = static_cast<int>(batchVertices_.size());
    batchVertices_.insert(batchVertices_.end(), t.vertices.begin(), t.vertices.end());
    for (int i : t.indices)
        batchIndices_.push_back(base + i);
}

void DisplayListRenderer::flush() {
    if (!batchIndices_.empty())
        SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(),
                           static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size()));
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

void DisplayListRenderer::drawPicture(const eng::DrawCommand& cmd, const Letterbox& box) {
    if (!atlas_ || cmd.atlas.w <= 0 || cmd.atlas.h <= 0) {
        if (reportedPictures_.insert(std::string(cmd.picture)).second)
            log_.warning("picture '" + std::string(cmd.picture) + "' is not in the atlas");
        eng::DrawCommand mark = cmd;
        mark.color = kMissingPicture;
        mark.shape = eng::Shape::Rect;
        add(nullptr, shapeTriangles(mark, box));
        return;
    }
    SDL_FRect uv{cmd.atlas.x / atlasWidth_, cmd.atlas.y / atlasHeight_, cmd.atlas.w / atlasWidth_,
                 cmd.atlas.h / atlasHeight_};
    SDL_Rect source{static_cast<int>(cmd.atlas.x), static_cast<int>(cmd.atlas.y),
                    static_cast<int>(cmd.atlas.w), static_cast<int>(cmd.atlas.h)};
    drawTextured(atlas_, source, uv, cmd, box, cmd.size * -0.5f, cmd.size);
}

void DisplayListRenderer::drawTextured(SDL_Texture* texture, const SDL_Rect& source, SDL_FRect uv,
                                       const eng::DrawCommand& cmd, const Letterbox& box,
                                       eng::Vec2 topLeft, eng::Vec2 size) {
    if (!turnedCopies_ || cmd.rotation == 0) {
        add(texture, texturedQuad(cmd, box, topLeft, size, uv));
        return;
    }
    // The same rectangle unturned, mirrored about the command's centre when it is mirrored,
    // then turned about that centre by SDL (clockwise, as the command says).
    flush();
    const float left = cmd.mirrored ? -(topLeft.x + size.x) : topLeft.x;
    const eng::Vec2 centre = box.toOutput(cmd.centre);
    const SDL_FRect to{centre.x + left * box.scale, centre.y + topLeft.y * box.scale,
                       size.x * box.scale, size.y * box.scale};
    const SDL_FPoint pivot{-left * box.scale, -topLeft.y * box.scale};
    SDL_SetTextureColorMod(texture, cmd.color.r, cmd.color.g, cmd.color.b);
    SDL_SetTextureAlphaMod(texture, cmd.color.a);
    SDL_RenderCopyExF(renderer_, texture, &source, &to, cmd.rotation, &pivot,
                      cmd.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void DisplayListRenderer::drawText(const eng::DrawCommand& cmd, const Letterbox& box) {
    int pixels = static_cast<int>(std::lround(cmd.fontSize * box.scale));
    int wrap = static_cast<int>(std::floor(cmd.size.x * box.scale));
    TextTexture image = texts_.get(cmd.text, pixels, cmd.bold, cmd.alignment, wrap);
    if (!image.texture) return;
    eng::Vec2 size{image.width / box.scale, image.height / box.scale};
    float left = -size.x / 2;
    if (cmd.alignment == eng::TextAlign::Left) left = -cmd.size.x / 2;
    if (cmd.alignment == eng::TextAlign::Right) left = cmd.size.x / 2 - size.x;
    drawTextured(image.texture, {0, 0, image.width, image.height}, {0, 0, 1, 1}, cmd, box,
                 {left, -size.y / 2}, size);
}

} // namespace host
