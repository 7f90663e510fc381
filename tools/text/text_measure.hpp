// The size a label takes when the game draws it: the real font at the label's size, wrapped at
// its box's width as the window wraps it (SDL_ttf, as platform/sdl/text_cache.cpp draws).
#pragma once

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace tools {

struct Extent {
    int width = 0, height = 0; // the wrapped text's surface
    int widestWord = 0;        // a word wider than the box is broken inside itself
};

class TextMeasure {
  public:
    explicit TextMeasure(std::string fontPath) : fontPath_(std::move(fontPath)) {}
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // False with `error` when the font cannot be opened.
    bool measure(const std::string& text, int pixelSize, bool bold, int wrapWidth, Extent& out,
                 std::string& error);

  private:
    TTF_Font* font(int pixelSize, bool bold);
    std::string fontPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

} // namespace tools
