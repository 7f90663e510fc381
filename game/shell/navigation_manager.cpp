/*
 * Switches between the menu, the store selection and the stores by removing the running copy and
 * instantiating the next template. Public calls, the launch and the back key all end in
 * SetGameScene, which records each screen entered on navigationStack. The back key looks only at
 * the top of that stack to learn which screen is showing.
 */
#include "game/shell/navigation_manager.hpp"

#include "engine/ui/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_system.hpp"
#include "game/shell/leave_choice.hpp"

namespace game {

void NavigationManager::describe(eng::Fields<NavigationManager>& f) {
    std::vector<std::pair<std::string, int>> scenes;
    // The list index is used as the enum value, so kSceneNames must keep the order of GameScene:
    // "LEVEL0" sits at index 2, as LEVEL0 is 2.
    for (std::size_t i = 0; i < kSceneNames.size(); ++i)
        scenes.emplace_back(std::string(kSceneNames[i]), static_cast<int>(i));
    f.field("ShowDebugLogs", &NavigationManager::ShowDebugLogs)
        .enumeration("launchScene", &NavigationManager::launchScene, scenes)
        .field("mainMenu", &NavigationManager::mainMenu)
        .required()
        .field("Selection", &NavigationManager::Selection)
        .required()
        .field("level", &NavigationManager::level)
        .required();
}

NavigationManager& NavigationManager::instance(eng::World& world) {
    return eng::registeredInstance<NavigationManager>(world);
}

void NavigationManager::awake() {
    auto& services = world().services();
    services.log->info("Awake Called");
    services.display->requestResolution(1024, 768, true);
    eng::registerOrRemoveDuplicate(*this);
}

void NavigationManager::start() {
    auto& services = world().services();
    services.display->requestResolution(1024, 768, true);
    services.display->setSleepTimeout(eng::Display::kNeverSleep);
    // State is cleared before the launch screen is set, so that switch finds no old copy to remove
    // and the history begins with launchScene.
    runningScene = {};
    navigationStack.clear();
    SetGameScene(launchScene);
    services.display->requestResolution(1280, 720, true);
}

void NavigationManager::update() {
    OnBackKeyPressed();
}

void NavigationManager::ReplaceScene(GameScene scene) {
    SetGameScene(scene);
}

void NavigationManager::ReplaceSceneWithClear(GameScene scene) {
    navigationStack.clear();
    SetGameScene(scene);
}

// Back goes to a fixed parent and does not pop. Menu, selection, LEVEL0 and then back leaves
// MAINMENU, SELECTION, LEVEL0, SELECTION on the stack. On the main menu the key does nothing here,
// and in a store it does nothing more when backKeyLeavesStore has just opened the choice.
void NavigationManager::OnBackKeyPressed() {
    if (!world().input().keyDown(eng::InputSystem::kBackKey)) return;
    if (navigationStack.empty()) return;
    GameScene top = navigationStack.back();
    if (top == GameScene::SELECTION)
        SetGameScene(GameScene::MAINMENU);
    else if (isLevel(top) && backKeyLeavesStore(world()))
        SetGameScene(GameScene::SELECTION);
}

void NavigationManager::SetGameScene(GameScene scene) {
    eng::World& w = world();
    if (eng::Object* running = w.get(runningScene)) w.remove(*running);

    eng::ObjectId templateId;
    // The two screens outside the level list are split off first, because the subtraction below
    // would take them under zero and wrap to a huge index. LEVEL3, for example, has the value 5
    // and so reads level[3].
    if (scene == GameScene::MAINMENU) {
        templateId = mainMenu;
    } else if (scene == GameScene::SELECTION) {
        templateId = Selection;
    } else {
        // An unknown value or a level beyond the authored list stops here; the old screen is
        // already on its way out, so nothing new is shown.
        templateId = level.at(static_cast<std::size_t>(static_cast<int>(scene) - 2));
    }
    const eng::Object& sceneTemplate =
        need(templateId, std::string(sceneName(scene)) + " template");

    eng::Object& copy = GetGameSceneInstance(sceneTemplate);
    // The id and the history are set before the copy is activated, so once it is active both
    // already name the new screen.
    runningScene = copy.id();
    navigationStack.push_back(scene);
    copy.setActive(true);
    w.services().trace->event("screen", sceneName(scene));
}

// Gives the copy the template's own name and ties its Canvas to the world's main camera. The
// Canvas must sit on the template's root object, as children are not searched.
eng::Object& NavigationManager::GetGameSceneInstance(const eng::Object& sceneTemplate) {
    eng::World& w = world();
    eng::Object& copy = w.instantiate(sceneTemplate);
    copy.name = sceneTemplate.name;
    eng::Canvas* canvas = copy.get<eng::Canvas>();
    if (!canvas) eng::fail(copy.name + " has no Canvas on its root");
    canvas->setCamera(eng::mainCamera(w));
    return copy;
}

} // namespace game
