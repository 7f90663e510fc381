// Hands links to the system's browser or store app through SDL_OpenURL (never a shell), with a
// `url` trace line for each. A page of the game's own ("pages/privacy.html") opens as the local
// file in the content folder; any other link that is not a secure web address stays closed.
#pragma once

#include "engine/platform/link_kinds.hpp"
#include "engine/platform/services.hpp"

#include <SDL.h>

#include <filesystem>
#include <string>

namespace host {

class SystemUrlOpener : public eng::UrlOpener {
  public:
    SystemUrlOpener(eng::Log& log, eng::Trace* trace, const std::string& contentDir)
        : log_(log), trace_(trace), contentDir_(contentDir) {}
    void open(std::string_view url) override {
        std::string text = address(url);
        if (text.empty()) {
            log_.warning("not opening " + std::string(url) +
                         ": only https links and the game's own pages open");
            return;
        }
        if (trace_) trace_->event("url", text);
        if (SDL_OpenURL(text.c_str()) != 0)
            log_.warning("cannot open " + text + ": " + SDL_GetError());
    }

  private:
    std::string address(std::string_view url) const {
        if (eng::isSecureLink(url)) return std::string(url);
        if (!eng::isOwnPage(url)) return {};
        std::error_code error;
        std::filesystem::path file =
            std::filesystem::absolute(std::filesystem::path(contentDir_) / url, error);
        if (error) return {};
        // The content folder's own path may hold blanks or other characters a URL escapes.
        std::string out = "file://";
        for (unsigned char c : file.lexically_normal().generic_string()) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else {
                constexpr char kHex[] = "0123456789ABCDEF";
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
        return out;
    }

    eng::Log& log_;
    eng::Trace* trace_;
    std::string contentDir_;
};

} // namespace host
