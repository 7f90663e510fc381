#pragma once

#include "surface.hpp"

#include <SDL_ttf.h>

#include <string>

namespace atlas {

// Draws one emoji string in colour through SDL_ttf. A picture the font cannot draw is an error
// naming the picture, so a missing glyph breaks the build instead of shipping a blank.
class EmojiRenderer {
  public:
    // The colour emoji font has one bitmap strike; SDL_ttf picks it when asked for this size.
    static constexpr int kStrikeSize = 109;

    explicit EmojiRenderer(const std::string& fontPath);
    ~EmojiRenderer();
    EmojiRenderer(const EmojiRenderer&) = delete;
    EmojiRenderer& operator=(const EmojiRenderer&) = delete;

    SurfacePtr render(const std::string& name, const std::string& text) const;

  private:
    TTF_Font* font_ = nullptr;
};

// True when some visible pixel has a clear hue; a colour font rendered without colour is grey.
bool hasColour(SDL_Surface* s);

} // namespace atlas
