// Starts and stops the SDL libraries a host uses, in the right order.
#pragma once

#include <SDL.h>

#include <string>

namespace host {

class SdlLibraries {
  public:
    // `subsystems` for SDL_Init (0 for the headless picture renderer, which needs no display).
    explicit SdlLibraries(Uint32 subsystems);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    std::string error_;
    bool sdl_ = false, ttf_ = false;
};

} // namespace host
