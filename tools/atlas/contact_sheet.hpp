#pragma once

#include "surface.hpp"

#include <string>
#include <vector>

namespace atlas {

struct NamedPicture {
    std::string name;
    SDL_Surface* image = nullptr; // not owned
};

// A review sheet: every picture on a light background with its name underneath.
SurfacePtr makeContactSheet(const std::vector<NamedPicture>& pictures,
                            const std::string& labelFontPath);

} // namespace atlas
