/*
 * Opens the stores whose unlock flags are set and switches to a store's scene when its card is
 * pressed. Onlock runs from update and only ever brightens and enables, so nothing here locks a
 * store again. OnFuncbtn is exposed by name through the method table and takes the store number as
 * its argument.
 */
#include "game/shell/selection_script.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/shell/navigation_manager.hpp"
#include "game/shell/sound_manager.hpp"

#include <string>

namespace game {

void SelectionScript::describe(eng::Fields<SelectionScript>& f) {
    f.field("store", &SelectionScript::store)
        .required()
        .field("storebtns", &SelectionScript::storebtns)
        .required();
}

const eng::MethodTable& SelectionScript::methodTable() {
    static const eng::MethodTable table =
        eng::MethodTable().add("OnFuncbtn", &SelectionScript::OnFuncbtn);
    return table;
}

void SelectionScript::Onlock() {
    eng::Preferences& prefs = *world().services().prefs;
    // One pass fewer than there are stores, since store 1 has no entry: ten stores give i from 0
    // to 8, and i = 0 reads the flag of store 2.
    for (std::size_t i = 0; i + 1 < kStores.size(); ++i) {
        std::string key(unlockKey(static_cast<int>(i) + 2));
        if (prefs.getInt(key) != 1) continue;
        std::string entry = "store[" + std::to_string(i) + "]";
        eng::Image* picture = need(store.at(i), entry).get<eng::Image>();
        if (!picture) eng::fail(entry + " has no Image");
        picture->color = {255, 255, 255, 255};
        std::string btnEntry = "storebtns[" + std::to_string(i) + "]";
        eng::Button* button = need(storebtns.at(i), btnEntry).get<eng::Button>();
        if (!button) eng::fail(btnEntry + " has no Button");
        button->setInteractable(true);
    }
}

// The disabled button is the only lock: this handler opens whatever store it is called for.
void SelectionScript::OnFuncbtn(int store) {
    // Checked before the subtraction below, as store 0 would become a huge index once cast to
    // size_t.
    if (store < 1 || store > static_cast<int>(kStores.size()))
        eng::fail("there is no store " + std::to_string(store) + " (stores are 1 to " +
                  std::to_string(kStores.size()) + ")");
    eng::World& w = world();
    SoundManager::instance(w).PlayClickSound();
    NavigationManager::instance(w).ReplaceScene(kStores[static_cast<std::size_t>(store - 1)].scene);
}

} // namespace game
