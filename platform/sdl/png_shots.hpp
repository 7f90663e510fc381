// The headless runner's screenshots: the world's display list drawn by the software renderer
// onto a surface of the content size (1280 x 720) (no display needed) and saved as PNG. Same
// drawing code as the window.
#pragma once

#include "engine/core/math.hpp"
#include "platform/sdl/display_list_renderer.hpp"
#include "platform/sdl/sdl_libraries.hpp"

#include <SDL.h>

#include <memory>
#include <string>

namespace eng {
class Log;
class World;
} // namespace eng

namespace host {

class PngShots {
  public:
    PngShots(std::string folder, eng::Vec2 contentSize, const std::string& atlasPath,
             const std::string& fontPath, eng::Log& log);
    ~PngShots();
    PngShots(const PngShots&) = delete;
    PngShots& operator=(const PngShots&) = delete;

    // Draws the world as it stands and writes `file` under the folder; returns the problem,
    // empty on success.
    std::string write(const eng::World& world, const std::string& file);

  private:
    std::string folder_;
    SdlLibraries libraries_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DisplayListRenderer> drawer_;
    std::string problem_; // why shots cannot be taken at all
};

} // namespace host
