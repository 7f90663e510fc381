/*
 * Measures text by drawing it with SDL_ttf and reading the surface's size. Fonts are opened on
 * first use and kept per size and weight until the destructor closes them, so SDL_ttf must be
 * running before the first measure and must not be shut down before the object is gone.
 */
#include "text/text_measure.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace tools {

TextMeasure::~TextMeasure() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextMeasure::font(int pixelSize, bool bold) {
    auto [it, fresh] = fonts_.try_emplace({pixelSize, bold}, nullptr);
    // A failed open stays in the map as a null pointer, so that size and weight is not tried
    // again.
    if (fresh) {
        it->second = TTF_OpenFont(fontPath_.c_str(), pixelSize);
        if (it->second) TTF_SetFontStyle(it->second, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    }
    return it->second;
}

bool TextMeasure::measure(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                          Extent& out, std::string& error) {
    TTF_Font* f = font(pixelSize, bold);
    if (!f) {
        error = "cannot open the font " + fontPath_ + ": " + TTF_GetError();
        return false;
    }
    out = {};
    if (text.empty()) return true;
    // A negative width would turn into a huge Uint32, hence the lower limit of 1.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(wrapWidth, 1)));
    if (!s) {
        error = std::string("cannot draw the text: ") + TTF_GetError();
        return false;
    }
    out.width = s->w;
    out.height = s->h;
    SDL_FreeSurface(s);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        // Two separators in a row give an empty piece, which is skipped.
        if (end > start) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, text.substr(start, end - start).c_str(), &w, &h) == 0)
                out.widestWord = std::max(out.widestWord, w);
        }
        start = end + 1;
    }
    return true;
}

} // namespace tools
