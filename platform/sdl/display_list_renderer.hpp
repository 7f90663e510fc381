// Draws a display list with an SDL renderer: the window's (hardware or not) and the headless
// runner's software renderer for PNG shots use this same code. Pictures come from the baked
// atlas, tinted by their colour; texts come from the content font through SDL_ttf.
#pragma once

#include "engine/render/display_list.hpp"
#include "platform/sdl/atlas_texture.hpp"
#include "platform/sdl/letterbox.hpp"
#include "platform/sdl/quad_geometry.hpp"
#include "platform/sdl/text_cache.hpp"

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

namespace eng {
class Log;
}

namespace host {

class DisplayListRenderer {
  public:
    DisplayListRenderer(SDL_Renderer* renderer, const std::string& atlasPath,
                        const std::string& fontPath, eng::Log& log,
                        AtlasTexture::Loading atlasLoading = AtlasTexture::Loading::Whole);
    ~DisplayListRenderer() = default;
    DisplayListRenderer(const DisplayListRenderer&) = delete;
    DisplayListRenderer& operator=(const DisplayListRenderer&) = delete;

    // Clears the whole output (the bars), fills the content area and draws the list inside it.
    void draw(const eng::DisplayList& list, const Letterbox& box);
    // After each frame is shown (the atlas loaded piece by piece goes on loading).
    void frameShown() { atlas_.frameShown(); }
    bool atlasComplete() const { return atlas_.complete(); }

  private:
    void drawPicture(const eng::DrawCommand& cmd, const Letterbox& box);
    void drawText(const eng::DrawCommand& cmd, const Letterbox& box);
    // A textured rectangle as texturedQuad places it, drawn filtered: as triangles where the
    // renderer filters them, as one turned copy where it does not (SDL's software renderer
    // samples turned triangles at the nearest pixel).
    void drawTextured(SDL_Texture* texture, const SDL_Rect& source, SDL_FRect uv,
                      const eng::DrawCommand& cmd, const Letterbox& box, eng::Vec2 topLeft,
                      eng::Vec2 size);
    void add(SDL_Texture* texture, const Triangles& t);
    void flush();

    SDL_Renderer* renderer_;
    eng::Log& log_;
    AtlasTexture atlas_;
    bool turnedCopies_ = false; // the renderer draws turned triangles unfiltered
    TextCache texts_;
    std::set<std::string> reportedPictures_;
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

} // namespace host
