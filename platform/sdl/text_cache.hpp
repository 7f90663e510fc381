// Labels drawn through SDL_ttf with the content font, kept as white textures (the draw tints
// them) and reused while they stay on screen. A label unused for a while is dropped, so
// counters that change every second do not pile up textures. A label is drawn only as far as
// one bounded surface holds it: a longer text is cut.
#pragma once

#include "engine/render/draw_style.hpp"
#include "platform/sdl/media_files.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace eng {
class Log;
}

namespace host {

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0; // output pixels
};

class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, std::string fontPath, eng::Log& log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label at `pixelSize`, wrapped at `wrapWidth` output pixels; null texture when it
    // cannot be drawn (no font, empty text).
    TextTexture get(std::string_view text, int pixelSize, bool bold, eng::TextAlign align,
                    int wrapWidth);
    // Call once a frame: drops what has not been drawn for a while.
    void endFrame();

  private:
    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        TextTexture image;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* font(int pixelSize, bool bold);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    FontBytes fontBytes_; // read once; every size is opened from these bytes
    eng::Log& log_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
    bool reportedFont_ = false;
};

} // namespace host
