// The game in a browser page: the services, the world and the frame the page's main loop
// calls. Everything but drawing, sound, storage and links is the same code as the desktop's.
#pragma once

#include "engine/core/world.hpp"
#include "engine/prefs/stored_preferences.hpp"
#include "engine/render/display_list.hpp"
#include "engine/render/frame_damage.hpp"
#include "engine/render/still_front.hpp"
#include "platform/web/web_audio.hpp"
#include "platform/web/web_services.hpp"

#include <memory>
#include <string>

namespace web {

class WebHost {
  public:
    WebHost();
    // Loads the content the page fetched and shows the first screen. False (with the problems
    // in the console) when the content cannot be used.
    bool start();
    // One frame: `nowMs` is the page's clock. Only what changed since the last frame is drawn.
    void frame(double nowMs);
    // The page's picture was lost (resized) or its atlas grew: the next frame draws it all.
    void repaintAll() { damage_.repaintAll(); }
    // Draws the last frame's list again, all of it (for the test that compares it with what the
    // damaged repaints left on the page).
    void drawAllAgain();
    void drawChanges();

    eng::World& world() { return world_; }
    // Another tab changed the saved preferences.
    void prefsChanged() { prefs_->storedChanged(); }

  private:
    void fitToPage();
    void tellLanguage();

    PageTrace trace_;
    ConsoleLog log_{trace_};
    TabUrlOpener urls_{log_, trace_};
    PageDisplay display_{trace_};
    WebAudio audio_{log_, trace_};
    LocalStorage storage_;
    std::unique_ptr<eng::StoredPreferences> prefs_;
    eng::Services services_;
    eng::World world_;
    eng::DisplayList list_;
    eng::FrameDamage damage_;
    eng::StillFront still_; // the scenery the page keeps on a layer of its own
    double lastMs_ = -1;
    std::string languageTold_; // the language the page was last told the game shows
};

} // namespace web
