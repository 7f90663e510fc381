#include "platform/sdl/display_list_renderer.hpp"

#include "engine/platform/services.hpp"
#include "platform/sdl/media_files.hpp"
#include "platform/sdl/quad_geometry.hpp"

#include <cmath>

namespace host {

namespace {

constexpr SDL_Color kBars{24, 22, 28, 255};
constexpr SDL_Color kContentBackground{250, 246, 238, 255};
// Drawn where a picture is missing from the atlas, so the gap shows in every screenshot.
constexpr eng::Color kMissingPicture{255, 0, 255, 160};

void render(SDL_Renderer* r, SDL_Texture* texture, const Triangles& t) {
    SDL_RenderGeometry(r, texture, t.vertices.data(), static_cast<int>(t.vertices.size()),
                       t.indices.data(), static_cast<int>(t.indices.size()));
}

} // namespace

DisplayListRenderer::DisplayListRenderer(SDL_Renderer* renderer, const std::string& atlasPath,
                                         const std::string& fontPath, eng::Log& log)
    : renderer_(renderer), log_(log), texts_(renderer, fontPath, log) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (atlasPath.empty()) {
        log_.warning("the content names no picture atlas; pictures are not drawn");
        return;
    }
    std::string problem;
    SDL_Surface* pixels = loadPicture(atlasPath, problem);
    if (pixels) {
        atlas_ = SDL_CreateTextureFromSurface(renderer_, pixels);
        SDL_FreeSurface(pixels);
        if (!atlas_) problem = SDL_GetError();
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
            render(renderer_, nullptr, shapeTriangles(cmd, box));
            break;
        case eng::DrawCommand::Kind::Picture:
            drawPicture(cmd, box);
            break;
        case eng::DrawCommand::Kind::Text:
            drawText(cmd, box);
            break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.endFrame();
}

void DisplayListRenderer::drawPicture(const eng::DrawCommand& cmd, const Letterbox& box) {
    if (!atlas_ || cmd.atlas.w <= 0 || cmd.atlas.h <= 0) {
        if (reportedPictures_.insert(cmd.picture).second)
            log_.warning("picture '" + cmd.picture + "' is not in the atlas");
        eng::DrawCommand mark = cmd;
        mark.color = kMissingPicture;
        mark.shape = eng::Shape::Rect;
        render(renderer_, nullptr, shapeTriangles(mark, box));
        return;
    }
    SDL_FRect uv{cmd.atlas.x / atlasWidth_, cmd.atlas.y / atlasHeight_, cmd.atlas.w / atlasWidth_,
                 cmd.atlas.h / atlasHeight_};
    render(renderer_, atlas_, texturedQuad(cmd, box, cmd.size * -0.5f, cmd.size, uv));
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
    render(renderer_, image.texture,
           texturedQuad(cmd, box, {left, -size.y / 2}, size, {0, 0, 1, 1}));
}

} // namespace host
