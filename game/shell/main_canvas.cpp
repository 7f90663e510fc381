/*
 * Runs the main menu: each button sends its purpose as a word to onfuncbtn, which plays the click
 * and then changes screen, asks AdsManager for a store page or opens the parents' corner. Words
 * must match exactly, and an unknown one fails loudly, so a mistyped button in the content shows
 * at its first tap.
 */
#include "game/shell/main_canvas.hpp"

#include "engine/core/world.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/shell/navigation_manager.hpp"
#include "game/shell/overlay_screen.hpp"
#include "game/shell/parental_gate.hpp"
#include "game/shell/sound_manager.hpp"

namespace game {

void MainCanvas::describe(eng::Fields<MainCanvas>& f) {
    f.field("parentsCorner", &MainCanvas::parentsCorner);
}

const eng::MethodTable& MainCanvas::methodTable() {
    static const eng::MethodTable table =
        eng::MethodTable().add("onfuncbtn", &MainCanvas::onfuncbtn);
    return table;
}

// Every showing of the menu is a fresh copy, so this request comes again on each return.
void MainCanvas::start() {
    world().services().display->requestResolution(1280, 720, true);
    ParentalGate::restoreLock(world());
}

void MainCanvas::onfuncbtn(std::string_view button) {
    eng::World& w = world();
    if (button == "play") {
        SoundManager::instance(w).PlayClickSound();
        NavigationManager::instance(w).ReplaceScene(GameScene::SELECTION);
    } else if (button == "rate") {
        AdsManager::instance(w).RateUs();
        SoundManager::instance(w).PlayClickSound();
    } else if (button == "more") {
        AdsManager::instance(w).MoreApps();
        SoundManager::instance(w).PlayClickSound();
    } else if (button == "parents") {
        SoundManager::instance(w).PlayClickSound();
        // The id is copied so that the callback holds the world and the id but not this menu. The
        // gate may run it later, when a screen switch could already have removed this copy of the
        // menu.
        eng::ObjectId corner = parentsCorner;
        ParentalGate::whenGrownUp(w,
                                  [&w, corner] { openOverlayScreen(w, corner, "parentsCorner"); });
    } else {
        eng::fail("onfuncbtn: no menu button \"" + std::string(button) +
                  "\" (play, rate, more, parents)");
    }
}

} // namespace game
