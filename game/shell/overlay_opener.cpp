/*
 * Turns a button press into an overlay: the click sounds first, then openOverlayScreen copies the
 * template in `screen` and shows it.
 */
#include "game/shell/overlay_opener.hpp"

#include "engine/core/world.hpp"
#include "game/shell/overlay_screen.hpp"
#include "game/shell/sound_manager.hpp"

namespace game {

void OverlayOpener::describe(eng::Fields<OverlayOpener>& f) {
    f.field("screen", &OverlayOpener::screen).required();
}

const eng::MethodTable& OverlayOpener::methodTable() {
    static const eng::MethodTable table = eng::MethodTable().add("Open", &OverlayOpener::Open);
    return table;
}

void OverlayOpener::Open() {
    // Without a sound manager the screen still opens, just silently.
    if (auto* sound = world().findFirst<SoundManager>()) sound->PlayClickSound();
    openOverlayScreen(world(), screen, "screen");
}

} // namespace game
