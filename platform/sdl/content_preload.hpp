// The content read on a thread of its own, into a world that keeps only its templates, while
// the host gets ready what the game's world needs (the desktop loads its window module and opens
// the window meanwhile). The game's world then takes a copy of what was read.
#pragma once

#include "engine/core/world.hpp"
#include "platform/boot/game_boot.hpp"

#include <optional>
#include <string>
#include <thread>

namespace host {

class ContentPreload {
  public:
    explicit ContentPreload(const std::string& contentDir);
    ContentPreload(const ContentPreload&) = delete;
    ContentPreload& operator=(const ContentPreload&) = delete;

    // Waits for the reading and says what was read (its paths and problems), until take().
    const BootedGame& read();
    // Waits for the reading and gives `game` the templates and settings read, or, when the
    // content did not load, its problems. Once only: the reading world goes then.
    BootedGame take(eng::World& game);

  private:
    eng::Services services_; // the reading world's: it runs nothing
    std::optional<eng::World> content_;
    BootedGame loaded_;
    std::jthread reading_; // last: joined before the world it reads into goes
};

} // namespace host
