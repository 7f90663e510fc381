/*
 * Renders an emoji string to an RGBA surface with straight alpha, and tests whether a surface
 * contains real colour. Rendering checks the text before drawing and the pixels after it, since a
 * font can return a surface with nothing on it. The last step undoes the alpha multiplication in
 * the colour bitmaps. SDL_ttf must be initialised before a renderer is built and stay so until it
 * is destroyed, because the destructor closes the font.
 */
#include "emoji_renderer.hpp"

#include "utf8.hpp"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace atlas {

namespace {

std::runtime_error pictureError(const std::string& name, const std::string& why) {
    return std::runtime_error("picture \"" + name + "\": " + why);
}

// Counts pixels with alpha above 16. A failed conversion gives 0, which the caller then reports as
// an empty picture.
int visiblePixelCount(SDL_Surface* s) {
    SurfacePtr rgba{SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)};
    if (!rgba) return 0;
    int count = 0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] > 16) ++count;
    }
    return count;
}

std::string hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

} // namespace

EmojiRenderer::EmojiRenderer(const std::string& fontPath) {
    // If this fails the constructor throws and the destructor does not run, so TTF_CloseFont is
    // not reached with a null font.
    font_ = TTF_OpenFont(fontPath.c_str(), kStrikeSize);
    if (!font_)
        throw std::runtime_error("cannot open emoji font " + fontPath + ": " + TTF_GetError() +
                                 " (Debian package fonts-noto-color-emoji)");
}

EmojiRenderer::~EmojiRenderer() {
    TTF_CloseFont(font_);
}

SurfacePtr EmojiRenderer::render(const std::string& name, const std::string& text) const {
    const auto codePoints = decodeUtf8(text);
    if (!codePoints) throw pictureError(name, "not valid UTF-8");
    if (codePoints->empty()) throw pictureError(name, "empty emoji string");
    // Modifiers are skipped because a font may combine them without a separate glyph: for U+2764
    // U+FE0F, U+2764 alone is looked up.
    for (char32_t cp : *codePoints) {
        if (isModifierCodePoint(cp)) continue;
        if (!TTF_GlyphIsProvided32(font_, cp))
            throw pictureError(name, "the emoji font has no glyph for " + hex(cp));
    }
    // Only the Blended call keeps the colour bitmaps.
    SurfacePtr s{TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255})};
    if (!s) throw pictureError(name, std::string("render failed: ") + TTF_GetError());
    // Fewer than 64 visible pixels is treated as blank, so a few stray specks do not pass for a
    // picture.
    if (visiblePixelCount(s.get()) < 64) throw pictureError(name, "renders empty");
    // The colour bitmaps come out with their colour already multiplied by their alpha; the
    // atlas holds plain colour (as a PNG does), or every edge would be drawn darker.
    SurfacePtr rgba{SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0)};
    if (!rgba) throw pictureError(name, std::string("cannot convert: ") + SDL_GetError());
    for (int y = 0; y < rgba->h; ++y) {
        auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            Uint8* p = row + x * 4;
            // Alpha 0 would divide by zero, and at 255 the division changes nothing.
            if (p[3] == 0 || p[3] == 255) continue;
            // A stored 100 at alpha 128 becomes (25500 + 64) / 128 = 199. A value above its alpha
            // would pass 255, as 130 at 128 gives 259, so it is capped before the cast could wrap
            // it.
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<Uint8>(std::min(255, (p[c] * 255 + p[3] / 2) / p[3]));
        }
    }
    return rgba;
}

bool hasColour(SDL_Surface* s) {
    SurfacePtr rgba{SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)};
    if (!rgba) return false;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            // Pixels less than about half opaque are ignored. Among the rest, one whose strongest
            // and weakest channels differ by more than 40 is enough: (200, 150, 100) passes, a
            // grey (120, 120, 120) does not.
            if (p[3] < 128) continue;
            const int hi = std::max({p[0], p[1], p[2]});
            const int lo = std::min({p[0], p[1], p[2]});
            if (hi - lo > 40) return true;
        }
    }
    return false;
}

} // namespace atlas
