// The store selection on the real content: unlock flags read on the first frame, the locked
// look kept for every other value, and each flag opening its own store alone.
#include "engine/audio/recording_audio.hpp"
#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_system.hpp"
#include "game/register_components.hpp"
#include "game/shell/navigation_manager.hpp"
#include "game/shell/selection_script.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace eng;
using namespace game;

namespace {

// Checks the store selection against the unlock flags held in preferences, using the game's
// shipped content. The fixture loads that content once per test, and showSelection then boots it,
// switches to the selection and runs one frame. Flags must be in prefs before showSelection is
// called, because the checks look at the tiles straight after that frame. The tests then read the
// tiles or call the screen's handler directly.
class SelectionTest : public ::testing::Test {
  protected:
    SelectionTest() {
        services.audio = &audio;
        services.prefs = &prefs;
        registerEngineComponents(registry);
        registerComponents(registry);
        LoadResult loaded = loadContent(SHOPALONG_CONTENT_DIR, world, registry);
        for (auto& p : loaded.problems)
            ADD_FAILURE() << p;
        boot = loaded.boot;
    }

    // Boots, opens the selection and runs exactly its first frame.
    Object& showSelection() {
        world.loadScene(*boot);
        world.step(1.0 / 60);
        NavigationManager::instance(world).ReplaceScene(GameScene::SELECTION);
        world.step(1.0 / 60);
        Object* screen = world.roots().back();
        // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a
        // value.
        EXPECT_EQ(screen->name, "Selection");
        return *screen;
    }
    static Object& store(Object& screen, std::string_view button) {
        Object* o = screen.find("Stores/" + std::string(button));
        EXPECT_TRUE(o) << button;
        return *o;
    }
    // Both signs must agree for a tile to count as open: the button takes taps and its Sign is
    // drawn in plain white.
    static bool looksOpen(Object& tile) {
        return tile.get<Button>()->interactable &&
               tile.child("Sign")->get<Image>()->color == Color{255, 255, 255, 255};
    }

    // Members are destroyed in reverse order, so world goes before the services, preferences and
    // audio that it was given.
    RecordingAudio audio;
    MemoryPreferences prefs;
    Services services;
    World world{services};
    ComponentRegistry registry;
    Object* boot = nullptr;
};

TEST_F(SelectionTest, EachFlagValueOpensOnlyItsOwnStoreOnTheFirstFrame) {
    struct Case {
        std::vector<std::pair<std::string, int>> flags;
        std::vector<bool> open; // stores 1 … 10
    };
    // The value must be exactly 1 to open a store: 2 and -1 leave it locked. Store 1 is open in
    // every row without a flag of its own.
    const Case cases[] = {
        {{}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{{"casualdressStorebtn", 1}}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{{"casualdressStorebtn", 2}}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{{"makeupStorebtn", 1}}, {1, 0, 0, 0, 1, 0, 0, 0, 0, 0}}, // not chained
        {{{"shoes/dressStorebtn", 1}, {"hatsStorebtn", -1}}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {{{"hatsStorebtn", 1}, {"jewellery/purseStorebtn", 1}}, {1, 0, 0, 0, 0, 0, 1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        // Assigning new contents drops the last row's flags while services.prefs goes on pointing
        // at the same object.
        prefs = MemoryPreferences();
        for (auto& [key, value] : c.flags)
            prefs.setInt(key, value);
        Object& screen = showSelection();
        for (std::size_t k = 0; k < kStores.size(); ++k) {
            Object& tile = store(screen, kStores[k].button);
            EXPECT_EQ(tile.get<Button>()->interactable, bool(c.open[k])) << kStores[k].button;
            if (k > 0) {
                EXPECT_EQ(looksOpen(tile), bool(c.open[k])) << kStores[k].button;
            }
        }
        world.remove(screen);
        // The next row loads Boot again, so what this row left behind is removed too, and the step
        // lets the removals take effect.
        for (Object* r : world.roots())
            world.remove(*r);
        world.step(1.0 / 60);
    }
}

TEST_F(SelectionTest, TheStoreHandlerOpensItsLevelEvenWhenCalledForALockedStore) {
    Object& screen = showSelection();
    // The handler counts stores from 1 and levels count from 0, so store 10 leads to LEVEL9. No
    // flag is set, so this store is locked, and calling the handler goes round its button.
    screen.get<SelectionScript>()->OnFuncbtn(10);
    world.step(1.0 / 60);
    EXPECT_EQ(NavigationManager::instance(world).navigationStack.back(), GameScene::LEVEL9);
    EXPECT_EQ(audio.withLabel("btnClick").size(), 1u);
}

} // namespace
