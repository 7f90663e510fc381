/*
 * Decides whether a back press inside a store leaves it or first opens the choice panel.
 * backKeyLeavesStore only answers yes or no and its caller switches the screen, while the panel's
 * own leave button switches through NavigationManager itself.
 */
#include "game/shell/leave_choice.hpp"

#include "engine/core/world.hpp"
#include "game/shell/navigation_manager.hpp"
#include "game/shell/play_settings.hpp"
#include "game/shell/sound_manager.hpp"

namespace game {

void LeaveChoice::describe(eng::Fields<LeaveChoice>& f) {
    f.field("panel", &LeaveChoice::panel).required();
}

const eng::MethodTable& LeaveChoice::methodTable() {
    static const eng::MethodTable table = eng::MethodTable()
                                              .add("OnStay", &LeaveChoice::OnStay)
                                              .add("OnLeave", &LeaveChoice::OnLeave);
    return table;
}

// A panel that cannot be found counts as not shown.
bool LeaveChoice::shown() const {
    const eng::Object* p = world().get(panel);
    return p && p->activeSelf();
}

bool LeaveChoice::onBackKey() {
    // The panel's visibility is the only memory of the first press, so OnStay, by hiding it, makes
    // the next press a first one again.
    if (shown()) return true;
    SoundManager::instance(world()).PlayClickSound();
    need(panel, "panel").setActive(true);
    return false;
}

void LeaveChoice::OnStay() {
    SoundManager::instance(world()).PlayClickSound();
    need(panel, "panel").setActive(false);
}

void LeaveChoice::OnLeave() {
    SoundManager::instance(world()).PlayClickSound();
    NavigationManager::instance(world()).ReplaceScene(GameScene::SELECTION);
}

bool backKeyLeavesStore(eng::World& world) {
    // Checked before the choice is looked up, so with this setting no panel opens and no click
    // sounds.
    if (playSettings(world).backLeavesAtOnce) return true;
    LeaveChoice* choice = world.findFirst<LeaveChoice>();
    return !choice || choice->onBackKey();
}

} // namespace game
