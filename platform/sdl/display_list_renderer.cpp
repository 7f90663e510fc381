/*
 * Draws one frame from a display list. draw() paints the bars and the content area, then walks the
 * commands in list order. Shapes, and pictures and texts that can go as triangles, pass through
 * add(), which gathers them until the texture changes and flush() sends the batch to SDL. A turned
 * picture or text on a software renderer is copied directly instead, so flush() runs before it to
 * keep the order. A batch is pending only inside draw().
 */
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

} // namespace

DisplayListRenderer::DisplayListRenderer(SDL_Renderer* renderer, const std::string& atlasPath,
                                         const std::string& fontPath, eng::Log& log,
                                         AtlasTexture::Loading atlasLoading)
    : renderer_(renderer), log_(log), atlas_(renderer, atlasPath, atlasLoading, log),
      texts_(renderer, fontPath, log) {
    // Triangles without a texture blend by the renderer's draw mode, so translucent shapes and the
    // missing-picture mark depend on this setting.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    turnedCopies_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void DisplayListRenderer::draw(const eng::DisplayList& list, const Letterbox& box) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    // For 1280 x 720 content in a 1920 x 1200 output the scale is 1.5 and the offset (0, 60), so
    // the area is 1920 x 1080 starting at row 60.
    SDL_Rect area{static_cast<int>(std::lround(box.offset.x)),
                  static_cast<int>(std::lround(box.offset.y)),
                  static_cast<int>(std::lround(box.content.x * box.scale)),
                  static_cast<int>(std::lround(box.content.y * box.scale))};
    SDL_SetRenderDrawColor(renderer_, kContentBackground.r, kContentBackground.g,
                           kContentBackground.b, kContentBackground.a);
    // Opaque: filled without blending, the same pixels in a fraction of the software renderer's
    // time.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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
    // The last batch goes out while the clip is still set; after the next line it could spill into
    // the bars.
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    texts_.endFrame();
}

// Consecutive commands with the same texture (or none) go to the renderer as one batch; the
// order of drawing stays that of the list.
void DisplayListRenderer::add(SDL_Texture* texture, const Triangles& t) {
    if (texture != batchTexture_) flush();
    batchTexture_ = texture;
    // The indices of `t` count from its own first vertex: with 4 vertices already in the batch, 0,
    // 1, 2 become 4, 5, 6.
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
    AtlasPicture picture = atlas_.find(cmd.atlas);
    if (!picture.texture) {
        // insert() reports true only for a name not yet in the set, so a missing picture is logged
        // once and not on every frame.
        if (reportedPictures_.insert(std::string(cmd.picture)).second)
            log_.warning("picture '" + std::string(cmd.picture) + "' is not in the atlas");
        eng::DrawCommand mark = cmd;
        mark.color = kMissingPicture;
        mark.shape = eng::Shape::Rect;
        add(nullptr, shapeTriangles(mark, box));
        return;
    }
    // Corners are given relative to the command's centre: a 100 x 60 picture starts at (-50, -30).
    drawTextured(picture.texture, picture.source, picture.uv, cmd, box, cmd.size * -0.5f, cmd.size);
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
    // A span from -100 to -40 mirrors to 40 to 100, so left becomes -(-100 + 60) = 40; a centred
    // span stays where it is.
    const float left = cmd.mirrored ? -(topLeft.x + size.x) : topLeft.x;
    const eng::Vec2 centre = box.toOutput(cmd.centre);
    const SDL_FRect to{centre.x + left * box.scale, centre.y + topLeft.y * box.scale,
                       size.x * box.scale, size.y * box.scale};
    // SDL measures the pivot from the corner of `to`, so this is the command's centre seen from
    // there.
    const SDL_FPoint pivot{-left * box.scale, -topLeft.y * box.scale};
    SDL_SetTextureColorMod(texture, cmd.color.r, cmd.color.g, cmd.color.b);
    SDL_SetTextureAlphaMod(texture, cmd.color.a);
    SDL_RenderCopyExF(renderer_, texture, &source, &to, cmd.rotation, &pivot,
                      cmd.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    // The tint is stored in the texture, which other commands may share, so it is set back to
    // neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void DisplayListRenderer::drawText(const eng::DrawCommand& cmd, const Letterbox& box) {
    // Text is rendered at its size in output pixels, so it is not stretched afterwards: size 24 at
    // scale 1.5 asks for 36 pixels.
    int pixels = static_cast<int>(std::lround(cmd.fontSize * box.scale));
    int wrap = static_cast<int>(std::floor(cmd.size.x * box.scale));
    TextTexture image = texts_.get(cmd.text, pixels, cmd.bold, cmd.alignment, wrap);
    if (!image.texture) return;
    eng::Vec2 size{image.width / box.scale, image.height / box.scale};
    // Text 120 wide in a box 200 wide starts at -60 when centred, -100 when left-aligned and -20
    // when right-aligned.
    float left = -size.x / 2;
    if (cmd.alignment == eng::TextAlign::Left) left = -cmd.size.x / 2;
    if (cmd.alignment == eng::TextAlign::Right) left = cmd.size.x / 2 - size.x;
    drawTextured(image.texture, {0, 0, image.width, image.height}, {0, 0, 1, 1}, cmd, box,
                 {left, -size.y / 2}, size);
}

} // namespace host
