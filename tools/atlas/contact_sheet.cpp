/*
 * Draws named pictures in a ten-column grid on one opaque sheet, with a counted heading above and
 * the name under each picture. The same font file is opened twice, at label size and title size,
 * and text is rendered to a temporary surface, then blitted like a picture. A font that does not
 * open or a label that does not render throws, while a heading that does not render is left out.
 * SDL_ttf must be initialised before the call.
 */
#include "contact_sheet.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace atlas {

namespace {

constexpr int kColumns = 10;
constexpr int kCellW = 168;
constexpr int kCellH = 184;
constexpr int kLabelSize = 18;
constexpr int kTitleSize = 30;
constexpr int kTitleH = 56;
constexpr SDL_Color kInk{60, 44, 36, 255};

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

FontPtr openFont(const std::string& path, int size) {
    FontPtr f{TTF_OpenFont(path.c_str(), size)};
    if (!f)
        throw std::runtime_error("cannot open label font " + path + ": " + TTF_GetError() +
                                 " (Debian package fonts-quicksand)");
    return f;
}

// Blits `src` centred on (centreX, top), shrunk to fit maxW if it is wider.
void blitCentred(SDL_Surface* src, SDL_Surface* dst, int centreX, int top, int maxW) {
    const int w = std::min(src->w, maxW);
    // Height follows the width's scale in whole pixels: a 304x200 picture with maxW 152 becomes
    // 152x100.
    const int h = src->w > maxW ? src->h * maxW / src->w : src->h;
    SDL_Rect to{centreX - w / 2, top, w, h};
    // Blending lets the cell background show through clear pixels. The mode stays set on `src`
    // afterwards, including on the caller's own pictures.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    if (w == src->w)
        SDL_BlitSurface(src, nullptr, dst, &to);
    else
        SDL_BlitScaled(src, nullptr, dst, &to);
}

} // namespace

SurfacePtr makeContactSheet(const std::vector<NamedPicture>& pictures,
                            const std::string& labelFontPath) {
    const FontPtr label = openFont(labelFontPath, kLabelSize);
    const FontPtr title = openFont(labelFontPath, kTitleSize);
    const int count = static_cast<int>(pictures.size());
    // Rounds up: 21 pictures take (21 + 9) / 10 = 3 rows. An empty list gives 0 rows, leaving a
    // sheet of title height.
    const int rows = (count + kColumns - 1) / kColumns;
    SurfacePtr sheet = makeSurface(kColumns * kCellW, kTitleH + rows * kCellH);
    SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 255, 248, 236, 255));

    const std::string heading = "Shop Along pictures (" + std::to_string(count) + ")";
    if (SurfacePtr t{TTF_RenderUTF8_Blended(title.get(), heading.c_str(), kInk)})
        blitCentred(t.get(), sheet.get(), sheet->w / 2, 12, sheet->w);

    for (int i = 0; i < count; ++i) {
        const int left = (i % kColumns) * kCellW;
        const int top = kTitleH + (i / kColumns) * kCellH;
        // A faint cell background shows where each picture's transparent box ends.
        SDL_Rect cell{left + 4, top + 4, kCellW - 8, kCellH - 8};
        SDL_FillRect(sheet.get(), &cell, SDL_MapRGBA(sheet->format, 246, 236, 220, 255));
        blitCentred(pictures[i].image, sheet.get(), left + kCellW / 2, top + 10, kCellW - 16);
        SurfacePtr name{TTF_RenderUTF8_Blended(label.get(), pictures[i].name.c_str(), kInk)};
        if (!name) throw std::runtime_error("cannot render label " + pictures[i].name);
        blitCentred(name.get(), sheet.get(), left + kCellW / 2, top + kCellH - 36, kCellW - 12);
    }
    return sheet;
}

} // namespace atlas
