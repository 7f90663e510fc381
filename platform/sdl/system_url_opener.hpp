// Hands links to the system's browser or store app through SDL_OpenURL (never a shell), with a
// `url` trace line for each.
#pragma once

#include "engine/platform/services.hpp"

#include <SDL.h>

#include <string>

namespace host {

class SystemUrlOpener : public eng::UrlOpener {
  public:
    SystemUrlOpener(eng::Log& log, eng::Trace* trace) : log_(log), trace_(trace) {}
    void open(std::string_view url) override {
        if (trace_) trace_->event("url", url);
        std::string text(url);
        if (SDL_OpenURL(text.c_str()) != 0)
            log_.warning("cannot open " + text + ": " + SDL_GetError());
    }

  private:
    eng::Log& log_;
    eng::Trace* trace_;
};

} // namespace host
