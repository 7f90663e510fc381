// The screens of the game. LEVELk is store k + 1 and is shown from the navigator's level[k].
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class GameScene : std::int32_t {
    MAINMENU = 0,
    SELECTION = 1,
    LEVEL0 = 2,
    LEVEL1,
    LEVEL2,
    LEVEL3,
    LEVEL4,
    LEVEL5,
    LEVEL6,
    LEVEL7,
    LEVEL8,
    LEVEL9,
};

inline constexpr std::array<std::string_view, 12> kSceneNames = {
    "MAINMENU", "SELECTION", "LEVEL0", "LEVEL1", "LEVEL2", "LEVEL3",
    "LEVEL4",   "LEVEL5",    "LEVEL6", "LEVEL7", "LEVEL8", "LEVEL9"};

inline std::string_view sceneName(GameScene s) {
    auto i = static_cast<std::size_t>(s);
    return i < kSceneNames.size() ? kSceneNames[i] : std::string_view("?");
}

inline GameScene levelScene(int k) {
    return static_cast<GameScene>(2 + k);
}

inline bool isLevel(GameScene s) {
    return s >= GameScene::LEVEL0 && s <= GameScene::LEVEL9;
}

} // namespace game
