// NavigationManager: shows one screen at a time, keeps the history of screens entered and
// answers the back key. A screen is a fresh copy of its template, so entering it again starts
// from its authored state; the old copy goes at the end of the frame of the switch.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"
#include "game/shell/game_scene.hpp"

#include <map>
#include <string>
#include <vector>

namespace game {

class NavigationManager : public eng::ComponentOf<NavigationManager> {
  public:
    static constexpr const char* kTypeName = "NavigationManager";
    static void describe(eng::Fields<NavigationManager>& f);

    bool ShowDebugLogs = false;
    std::map<std::string, std::vector<GameScene>> navigationStacks; // kept for authored parity
    std::vector<GameScene> navigationStack; // last in, first out: back() is the top
    GameScene launchScene = GameScene::MAINMENU;
    eng::ObjectId mainMenu;
    eng::ObjectId Selection;
    std::vector<eng::ObjectId> level;
    eng::ObjectId runningScene;

    static NavigationManager& instance(eng::World& world);

    void ReplaceScene(GameScene scene);
    void ReplaceSceneWithClear(GameScene scene);

    void awake() override;
    void start() override;
    void update() override;

  private:
    void SetGameScene(GameScene scene);
    eng::Object& GetGameSceneInstance(const eng::Object& sceneTemplate);
    void OnBackKeyPressed();
};

} // namespace game
