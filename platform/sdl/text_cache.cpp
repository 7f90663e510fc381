#include "platform/sdl/text_cache.hpp"

#include "engine/platform/services.hpp"

#include <algorithm>

namespace host {

namespace {

constexpr std::uint64_t kKeepFrames = 120; // a label unseen for two seconds goes
constexpr int kMaxPixelSize = 512;
constexpr int kMaxWrapWidth = 4096;
// What one label may cost: SDL_ttf lays a label out whole and renders it into one surface, so a
// huge text takes minutes and gigabytes, or crashes it. Labels are cut to fit these bounds.
constexpr std::size_t kMaxDrawnBytes = 4096;
constexpr double kMaxLabelPixels = 16.0 * 1024 * 1024; // a 64 MB surface at most

// The longest start of `text` whose surface stays within kMaxLabelPixels, cut between whole
// UTF-8 characters. The estimate is generous: every glyph as wide as it is high, lines 1.3 high,
// wrapping at word ends taking up to twice the lines.
std::string drawablePart(const std::string& text, int pixelSize, int wrapWidth) {
    const double px = pixelSize, line = 1.3 * px;
    double chars = 0, lineChars = 0, longest = 0, breaks = 0;
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size() && i < kMaxDrawnBytes; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue; // inside a character
        end = i;
        if (c == '\n') {
            ++breaks;
            lineChars = 0;
        } else {
            ++chars;
            longest = std::max(longest, ++lineChars);
        }
        double area = wrapWidth > 0 ? wrapWidth * line * (breaks + 1) + 2 * chars * px * line
                                    : longest * px * line * (breaks + 1);
        if (area > kMaxLabelPixels) return text.substr(0, end);
    }
    if (text.size() <= kMaxDrawnBytes) return text;
    // Cut at the last character that starts within the byte bound.
    std::size_t cut = kMaxDrawnBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

int wrappedAlign(eng::TextAlign a) {
    switch (a) {
    case eng::TextAlign::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case eng::TextAlign::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case eng::TextAlign::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, eng::Log& log)
    : renderer_(renderer), fontPath_(std::move(fontPath)), log_(log) {}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        SDL_DestroyTexture(e.image.texture);
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    auto [it, fresh] = fonts_.try_emplace({pixelSize, bold}, nullptr);
    if (!fresh) return it->second;
    std::string problem;
    if (!fontBytes_ && !reportedFont_) fontBytes_ = readFontFile(fontPath_, problem);
    if (fontBytes_) it->second = openFont(fontBytes_, pixelSize, problem);
    if (!it->second) {
        if (!reportedFont_)
            log_.error("cannot open the font " + fontPath_ + ": " + problem +
                       "; texts are not drawn");
        reportedFont_ = true;
        return nullptr;
    }
    TTF_SetFontStyle(it->second, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return it->second;
}

TextTexture TextCache::get(std::string_view text, int pixelSize, bool bold, eng::TextAlign align,
                           int wrapWidth) {
    if (text.empty() || pixelSize <= 0) return {};
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    wrapWidth = std::clamp(wrapWidth, 0, kMaxWrapWidth);
    Key key{std::string(text), pixelSize, bold, wrapWidth, static_cast<int>(align)};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        if (TTF_Font* f = font(pixelSize, bold)) {
            TTF_SetFontWrappedAlign(f, wrappedAlign(align));
            const std::string drawn = drawablePart(std::get<0>(key), pixelSize, wrapWidth);
            SDL_Surface* s = drawn.empty() ? nullptr
                                           : TTF_RenderUTF8_Blended_Wrapped(
                                                 f, drawn.c_str(), {255, 255, 255, 255}, wrapWidth);
            if (s) {
                e.image = {SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
                SDL_FreeSurface(s);
                if (e.image.texture) {
                    SDL_SetTextureBlendMode(e.image.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(e.image.texture, SDL_ScaleModeLinear);
                }
            }
        }
        it = entries_.emplace(std::move(key), e).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.image.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace host
