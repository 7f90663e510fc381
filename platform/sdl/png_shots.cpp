#include "platform/sdl/png_shots.hpp"

#include "engine/core/world.hpp"

#include <SDL_image.h>

#include <filesystem>
#include <system_error>

namespace host {

PngShots::PngShots(std::string folder, const std::string& atlasPath, const std::string& fontPath,
                   eng::Log& log)
    : folder_(std::move(folder)), libraries_(0) {
    if (!libraries_.ok()) {
        problem_ = "cannot start the picture renderer: " + libraries_.error();
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        problem_ = std::string("cannot make the software renderer: ") + SDL_GetError();
        return;
    }
    drawer_ = std::make_unique<DisplayListRenderer>(renderer_, atlasPath, fontPath, log);
}

PngShots::~PngShots() {
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::string PngShots::write(const eng::World& world, const std::string& file) {
    if (!problem_.empty()) return problem_;
    eng::Vec2 content = world.screenSize();
    if (surface_->w != static_cast<int>(content.x) || surface_->h != static_cast<int>(content.y))
        return "shots are 1280 x 720; the world's content size differs";
    drawer_->draw(eng::buildDisplayList(world), Letterbox::fit(content, content));
    SDL_RenderPresent(renderer_);
    std::filesystem::path path = std::filesystem::path(folder_) / file;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (IMG_SavePNG(surface_, path.string().c_str()) != 0)
        return "cannot write " + path.string() + ": " + IMG_GetError();
    return {};
}

} // namespace host
