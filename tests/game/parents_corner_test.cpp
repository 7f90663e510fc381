// The parents' corner on the real content: each switch shows on and off by its knob, track
// colour, icon and word; the back key on the reset question returns to the corner; a reset is one
// durable write and says it happened; the ad test screen is offered only in a developer's build.
#include "game/shell/developer_build.hpp"
#include "game/shell/on_off_switch.hpp"
#include "game/shell/parental_gate.hpp"
#include "game/shell/sound_manager.hpp"
#include "tests/game/gate_game.hpp"
#include "tests/support/durable_writes.hpp"

#include <gtest/gtest.h>

using namespace eng;
using namespace game;
using eng::test::GateGame;
using eng::test::SetClock;

namespace {

// Drives the parents' corner through taps and key presses, and judges it by the objects then
// present, their look and the saved preferences. The constructor enters the corner through the
// gate, so every test body starts inside it. Both entering and going back are helpers, because a
// test may leave and come in again. The game holds on to the preferences and clock passed to it,
// so they are declared before it and outlive it.
class CornerTest : public ::testing::Test {
  protected:
    CornerTest() { enter(); }
    // A separate void function because ASSERT macros return from where they stand, which a
    // constructor does not allow. A failed step ends only this function, not the test that called
    // it.
    void enter() {
        g.run(InputSystem::kDoubleTapSeconds);
        ASSERT_TRUE(g.tap("parentsButton"));
        g.answer(true);
        g.frame();
        ASSERT_NE(g.find("cornerMusic"), nullptr);
    }
    // The release gets its own frame, so a second call is a new key press and not one long hold.
    void back() {
        g.world.input().pushKey(InputSystem::kBackKey, true);
        g.frame();
        g.world.input().pushKey(InputSystem::kBackKey, false);
        g.frame();
    }
    MemoryPreferences prefs;
    SetClock clock;
    GateGame g{prefs, clock};
};

TEST_F(CornerTest, EachSwitchShowsOnAndOffAtAGlance) {
    struct Case {
        const char* button;
        const char* prefKey;
        const char* iconOn;
    } cases[] = {{"cornerMusic", SoundManager::kMusicOffKey, "music"},
                 {"cornerSounds", SoundManager::kSoundsOffKey, "speaker"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Object& plate = *g.find(c.button);
        const OnOffSwitch& sw = *plate.get<OnOffSwitch>();
        Object& knob = *plate.find("Track/Knob");
        // Reads the plate afresh at each call and returns copies, so the look taken while on can
        // still be compared after two more taps.
        auto look = [&] {
            return std::tuple(knob.anchoredPosition().x, plate.find("Track")->get<Image>()->color,
                              plate.find("Icon")->get<Image>()->picture);
        };
        auto [onX, onColor, onIcon] = look();
        EXPECT_TRUE(sw.shownOn());
        EXPECT_GT(onX, 0) << "the knob at the right when on";
        EXPECT_EQ(onIcon, c.iconOn);
        g.run(InputSystem::kDoubleTapSeconds);
        ASSERT_TRUE(g.tap(c.button));
        auto [offX, offColor, offIcon] = look();
        EXPECT_FALSE(sw.shownOn());
        EXPECT_LT(offX, 0) << "the knob at the left when off";
        EXPECT_NE(offColor, onColor);
        EXPECT_EQ(offIcon, "mute");
        // The saved value is inverted: the key records off, so 1 means silenced.
        EXPECT_EQ(prefs.getInt(c.prefKey), 1);
        g.run(InputSystem::kDoubleTapSeconds);
        ASSERT_TRUE(g.tap(c.button));
        EXPECT_EQ(look(), std::tuple(onX, onColor, onIcon)) << "and back";
    }
}

TEST_F(CornerTest, TheBackKeyOnTheResetQuestionKeepsTheProgressAndTheCorner) {
    // Stands in for progress; a confirmed reset would bring it to 0.
    prefs.setInt("casualdressStorebtn", 1);
    ASSERT_TRUE(g.tap("cornerReset"));
    ASSERT_NE(g.find("cornerResetYes"), nullptr);
    back();
    EXPECT_EQ(g.find("cornerResetYes"), nullptr);
    EXPECT_NE(g.find("cornerMusic"), nullptr) << "still in the corner";
    EXPECT_EQ(prefs.getInt("casualdressStorebtn"), 1);
    back();
    EXPECT_EQ(g.find("cornerMusic"), nullptr) << "a second back key leaves the corner";
    EXPECT_NE(g.find("playButton"), nullptr);
}

TEST_F(CornerTest, AResetSaysItHappened) {
    prefs.setInt("casualdressStorebtn", 1);
    prefs.setInt("hatsStorebtn", 1);
    EXPECT_EQ(g.find("ResetDone"), nullptr);
    ASSERT_TRUE(g.tap("cornerReset"));
    g.run(InputSystem::kDoubleTapSeconds);
    eng::test::DurableWrites writes(prefs);
    // The counter stands in front of the same preferences for this one tap. It is a local and the
    // game outlives it, so the pointer goes back straight after.
    g.services.prefs = &writes;
    ASSERT_TRUE(g.tap("cornerResetYes"));
    g.services.prefs = &prefs;
    // Two saved keys go from 1 to 0, yet the count is 1: a write for each key would give at least
    // 2.
    EXPECT_EQ(writes.count, 1) << "a reset is one durable write: all of it, or none";
    EXPECT_EQ(prefs.getInt("casualdressStorebtn"), 0);
    EXPECT_EQ(prefs.getInt("hatsStorebtn"), 0);
    ASSERT_NE(g.find("ResetDone"), nullptr);
    EXPECT_NE(g.text("ResetDoneText").find("reset"), std::string::npos);
    g.run(5);
    EXPECT_EQ(g.find("ResetDone"), nullptr) << "the note goes after a while";
    EXPECT_NE(g.find("cornerMusic"), nullptr);
}

TEST_F(CornerTest, TheAdTestScreenIsOfferedInADevelopersBuildOnly) {
    EXPECT_FALSE(developerBuild(g.world)) << "a player's build by default";
    EXPECT_EQ(g.find("cornerAdsTest"), nullptr);
    // The flag changes while the corner is closed, and the button is looked for after a fresh
    // entry; a change under an open corner is not covered.
    back();
    setDeveloperBuild(g.world, true);
    enter();
    ASSERT_TRUE(g.tap("cornerAdsTest"));
    g.frame();
    EXPECT_NE(g.find("priority4Button"), nullptr);
}

} // namespace
