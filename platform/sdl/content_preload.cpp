/*
 * Boots the content on a thread; `loaded_` and `content_` may be touched only after read() has
 * joined it, which take() does first.
 */
#include "platform/sdl/content_preload.hpp"

namespace host {

ContentPreload::ContentPreload(const std::string& contentDir)
    : content_(std::in_place, services_),
      reading_([this, contentDir] { loaded_ = bootGame(contentDir, *content_); }) {}

const BootedGame& ContentPreload::read() {
    // After the first join the thread is no longer joinable, so later calls return at once.
    if (reading_.joinable()) reading_.join();
    return loaded_;
}

BootedGame ContentPreload::take(eng::World& game) {
    read();
    BootedGame taken = loaded_.ok ? copyBootedGame(loaded_, *content_, game) : std::move(loaded_);
    loaded_ = BootedGame{}; // it points into the reading world
    content_.reset();
    return taken;
}

} // namespace host
