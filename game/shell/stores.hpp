// The ten stores in order: each one's card on the selection, its level, and the unlock flag a
// finished store sets for the next (a preference, 1 = open). The one list of them: the
// selection, the home buttons and the parents' reset read it.
#pragma once

#include "game/shell/game_scene.hpp"

#include <array>
#include <string_view>

namespace game {

struct StoreEntry {
    std::string_view button; // the store card's name, and from store 2 on its unlock flag
    GameScene scene;
};

// Store k (1-based) is kStores[k - 1].
inline constexpr std::array<StoreEntry, 10> kStores = {{
    {"handbagStorebtn", GameScene::LEVEL0},
    {"casualdressStorebtn", GameScene::LEVEL1},
    {"shoesStorebtn", GameScene::LEVEL2},
    {"partydressStorebtn", GameScene::LEVEL3},
    {"makeupStorebtn", GameScene::LEVEL4},
    {"shoes/dressStorebtn", GameScene::LEVEL5},
    {"jewellery/purseStorebtn", GameScene::LEVEL6},
    {"jewelleryStorebtn", GameScene::LEVEL7},
    {"weddingdressStorebtn", GameScene::LEVEL8},
    {"hatsStorebtn", GameScene::LEVEL9},
}};

// The preference that opens store k (2 … 10) once store k - 1 is finished.
constexpr std::string_view unlockKey(int store) {
    return kStores[static_cast<std::size_t>(store - 1)].button;
}

} // namespace game
