#pragma once

#include "surface.hpp"

#include <filesystem>
#include <string>

namespace atlas {

// Rasterises the game's drawings (SVG files authored in content/art/) with rsvg-convert
// (Debian's librsvg2-bin): each at kPixelsPerPoint device pixels per layout point of the size
// its <svg> element gives, the size it is shown at, so that nothing is drawn larger than it was
// made on a screen of up to two pixels per point. A drawing that is missing, has no size, cannot
// be drawn or draws nothing is an error naming the drawing and its file.
class DrawingRenderer {
  public:
    static constexpr int kPixelsPerPoint = 2;
    static constexpr int kMostPoints = 1024; // on a side: a drawing that big is a mistake

    DrawingRenderer(std::string rsvgConvert, std::filesystem::path scratchDir);

    SurfacePtr render(const std::string& name, const std::filesystem::path& file) const;

  private:
    std::string rsvg_;
    std::filesystem::path scratch_;
};

} // namespace atlas
