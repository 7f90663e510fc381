/*
 * Draws a world's display list with SDL's software renderer into a surface in memory and saves
 * that surface as a PNG. The constructor builds a chain (libraries, surface, renderer, drawer) and
 * stops at the first failure with the reason in problem_. write() looks at problem_ first, so it
 * touches those pointers only once the chain is complete.
 */
#include "platform/sdl/png_shots.hpp"

#include "engine/core/world.hpp"

#include "platform/sdl/image_library.hpp"

#include <filesystem>
#include <system_error>

namespace host {

PngShots::PngShots(std::string folder, eng::Vec2 contentSize, const std::string& atlasPath,
                   const std::string& fontPath, eng::Log& log)
    : folder_(std::move(folder)), libraries_(0) {
    if (!libraries_.ok()) {
        problem_ = "cannot start the picture renderer: " + libraries_.error();
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(contentSize.x),
                                              static_cast<int>(contentSize.y), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // A surface that could not be made ends here too, as renderer_ is then still null.
    if (!renderer_) {
        problem_ = std::string("cannot make the software renderer: ") + SDL_GetError();
        return;
    }
    drawer_ = std::make_unique<DisplayListRenderer>(renderer_, atlasPath, fontPath, log);
}

PngShots::~PngShots() {
    // Reverse order of making: the drawer was given the renderer, and the renderer draws into the
    // surface. libraries_ is a member, so SDL itself quits only after this body.
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::string PngShots::write(const eng::World& world, const std::string& file) {
    if (!problem_.empty()) return problem_;
    eng::Vec2 content = world.screenSize();
    eng::Vec2 surface{static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
    drawer_->draw(eng::buildDisplayList(world), Letterbox::fit(surface, content));
    SDL_RenderPresent(renderer_);
    std::filesystem::path path = std::filesystem::path(folder_) / file;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string problem;
    const ImageLibrary* image = ImageLibrary::open(problem);
    if (!image) return "cannot write " + path.string() + ": " + problem;
    if (image->savePng(surface_, path.string().c_str()) != 0)
        return "cannot write " + path.string() + ": " + SDL_GetError();
    return {};
}

} // namespace host
