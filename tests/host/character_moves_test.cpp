// The drawn characters move as the level goes, in the real content played through the script
// runner: the shopper breathes, walks two strides at a walk tap, cheers when a good lands and
// goes back to breathing; the cashier smiles at each scan and waves once everything is bagged,
// while the shopper beside the home button hops.
#include "engine/anim/animator.hpp"
#include "platform/boot/game_boot.hpp"
#include "platform/headless/object_lookup.hpp"
#include "platform/headless/recorded_game.hpp"
#include "platform/headless/script.hpp"
#include "platform/headless/script_runner.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace host {
namespace {

class CharacterMovesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        booted_ = bootGame(SHOPALONG_CONTENT_DIR, *game_.world);
        ASSERT_TRUE(booted_.ok);
        startGame(booted_, *game_.world);
    }

    void play(const std::string& lines) {
        ScriptRunner runner(*game_.world, game_.trace, *game_.prefs, {}, {}, err_);
        RunResult r = runner.run(parseScript(lines).commands);
        ASSERT_EQ(r.exitCode, 0) << r.message << err_.str();
    }

    // The state the animator of the object a script would name so (and `below` it) plays now.
    std::string state(const std::string& path, const std::string& below = "") {
        eng::Object* o = findScriptObject(*game_.world, path, Liveness::AnyInScene);
        if (o && !below.empty()) o = o->find(below);
        if (!o) return "(no " + path + " " + below + ")";
        eng::Animator* a = o->get<eng::Animator>();
        return a ? a->currentState() : "(no animator on " + path + ")";
    }

    std::ostringstream err_;
    RecordedGame game_{nullptr, err_, "", 3}; // seed 3: six goods on the list
    BootedGame booted_;
};

TEST_F(CharacterMovesTest, TheShopperAnswersTheFloor) {
    play("tap playButton\nwait 0.5\ntap handbagStorebtn\nwait 0.5\n");
    EXPECT_EQ(state("shoppingPanel/character"), "idle");
    EXPECT_EQ(state("shoppingPanel/character", "Rig/Head/Eyes"), "blink");
    play("tap nextbtn\nwait 0.2\n");
    EXPECT_EQ(state("shoppingPanel/character"), "characterWalk");
    play("wait 0.8\n");
    EXPECT_EQ(state("shoppingPanel/character"), "idle");
    // the good lands in the cart 0.3 s after the tap
    play("tap purseButton2\nwait 0.4\n");
    EXPECT_EQ(state("shoppingPanel/character"), "cheer");
    play("wait 1\n");
    EXPECT_EQ(state("shoppingPanel/character"), "idle");
}

TEST_F(CharacterMovesTest, TheCashierSmilesAtEachScanAndWavesAtTheEnd) {
    play("tap playButton\nwait 0.5\ntap handbagStorebtn\nwait 0.5\n"
         "tap purseButton1 x6 every 0.4\nwait 2\n");
    EXPECT_EQ(state("BackScenery/Cashier"), "idle");
    play("drag \"ShoppingCart/p1Image(Clone)\" onto scannerImage\nwait 0.2\n");
    EXPECT_EQ(state("BackScenery/Cashier"), "scan");
    play("wait 1\n");
    EXPECT_EQ(state("BackScenery/Cashier"), "idle");
    play("drag \"ShoppingCart/p1Image(Clone)\" onto scannerImage x5 every 1.7\nwait 1.6\n"
         "tap cashButton\nwait 0.3\ntap coin1\ntap coin2\ntap coin3\ntap coin4\ntap coin5\n"
         "tap coin6\ntap coin7\ntap coin8\ntap coin9\ntap coin10\nwait 2.1\n");
    EXPECT_EQ(state("finalPanel/Shopper"), "idle");
    play("drag \"GetObject/p1Image(Clone)\" onto shoppingbagImage x6 every 0.3\nwait 2.1\n"
         "expect active homebtn\n");
    EXPECT_EQ(state("BackScenery/Cashier"), "wave");
    EXPECT_EQ(state("finalPanel/Shopper"), "jump");
}

} // namespace
} // namespace host
