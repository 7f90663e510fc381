#include "game/shell/main_canvas.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/query_encode.hpp"
#include "engine/ui/input_system.hpp"
#include "game/shell/navigation_manager.hpp"
#include "game/shell/overlay_screen.hpp"
#include "game/shell/parental_gate.hpp"
#include "game/shell/sound_manager.hpp"

namespace game {

void MainCanvas::describe(eng::Fields<MainCanvas>& f) {
    f.field("storeHost", &MainCanvas::storeHost)
        .required()
        .field("applicationId", &MainCanvas::applicationId)
        .required()
        .field("developerName", &MainCanvas::developerName)
        .required()
        .field("parentsCorner", &MainCanvas::parentsCorner);
}

const eng::MethodTable& MainCanvas::methodTable() {
    static const eng::MethodTable table =
        eng::MethodTable().add("onfuncbtn", &MainCanvas::onfuncbtn);
    return table;
}

std::string MainCanvas::storeListingLink() const {
    return "https://" + storeHost + "/store/apps/details?id=" + eng::queryEncode(applicationId);
}

std::string MainCanvas::developerPageLink() const {
    return "https://" + storeHost + "/store/apps/developer?id=" + eng::queryEncode(developerName);
}

// Every showing of the menu is a fresh copy, so this request comes again on each return.
void MainCanvas::start() {
    world().services().display->requestResolution(1280, 720, true);
    ParentalGate::restoreLock(world());
}

void MainCanvas::onfuncbtn() {
    eng::World& w = world();
    eng::InputSystem& input = w.input();
    // Three separate tests; a match does not end them, and each reads the name afresh.
    if (input.selectedName() == "playButton") {
        SoundManager::instance(w).PlayClickSound();
        NavigationManager::instance(w).ReplaceScene(GameScene::SELECTION);
    }
    if (input.selectedName() == "rateButton") {
        w.links().open(storeListingLink());
        SoundManager::instance(w).PlayClickSound();
    }
    if (input.selectedName() == "moreButton") {
        w.links().open(developerPageLink());
        SoundManager::instance(w).PlayClickSound();
    }
    if (input.selectedName() == "parentsButton") {
        SoundManager::instance(w).PlayClickSound();
        eng::ObjectId corner = parentsCorner;
        ParentalGate::whenGrownUp(w,
                                  [&w, corner] { openOverlayScreen(w, corner, "parentsCorner"); });
    }
}

} // namespace game
