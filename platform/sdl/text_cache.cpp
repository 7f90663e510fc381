#include "platform/sdl/text_cache.hpp"

#include "engine/platform/services.hpp"

#include <algorithm>

namespace host {

namespace {

constexpr std::uint64_t kKeepFrames = 120; // a label unseen for two seconds goes
constexpr int kMaxPixelSize = 512;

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
    it->second = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (!it->second) {
        if (!reportedFont_)
            log_.error("cannot open the font " + fontPath_ + ": " + TTF_GetError() +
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
    Key key{std::string(text), pixelSize, bold, wrapWidth, static_cast<int>(align)};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        if (TTF_Font* f = font(pixelSize, bold)) {
            TTF_SetFontWrappedAlign(f, wrappedAlign(align));
            SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
                f, std::get<0>(key).c_str(), {255, 255, 255, 255}, std::max(0, wrapWidth));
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
