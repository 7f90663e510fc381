// The child-safety settings at play: links at one tap with the gate switched off, the sound
// switches applied and saved. How game.json's keys are read and checked is in
// settings_objects_test.cpp, the gate's own rules in parental_gate_test.cpp.
#include "engine/audio/recording_audio.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/screen_mapping.hpp"
#include "game/shell/child_safety.hpp"
#include "game/shell/parental_gate.hpp"
#include "game/shell/sound_manager.hpp"
#include "tests/engine/ads_test_world.hpp"
#include "tests/game/gate_game.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace eng;
using namespace game;

namespace {

class SafetyGameTest : public ::testing::Test {
  protected:
    MemoryPreferences prefs;
    test::SetClock clock;
    test::GateGame g{prefs, clock};
};

TEST_F(SafetyGameTest, WithTheGateOffALinkOpensAtOnce) {
    ASSERT_EQ(childSafetyObject().set(g.world, "parentalGate", "false"), "");
    g.world.links().open("https://example.org/page");
    EXPECT_EQ(g.urls.opened.size(), 1u);
    g.frame();
    EXPECT_FALSE(ParentalGate::shown(g.world));
}

TEST_F(SafetyGameTest, TheSoundSwitchesApplyAtOnceAndAreSaved) {
    SoundManager& sound = SoundManager::instance(g.world);
    AudioSource& music = *g.world.get(sound.Background.object)->get<AudioSource>();
    const float authored = music.volume;
    ASSERT_GT(authored, 0);
    sound.SetMusicOn(false);
    EXPECT_EQ(music.volume, 0);
    EXPECT_EQ(prefs.getInt(SoundManager::kMusicOffKey), 1);
    sound.SetMusicOn(true);
    EXPECT_EQ(music.volume, authored);

    sound.SetEffectsOn(false);
    std::size_t voices = g.audio.voices().size();
    sound.PlayClickSound();
    EXPECT_EQ(g.audio.voices().size(), voices);
    EXPECT_EQ(prefs.getInt(SoundManager::kSoundsOffKey), 1);
    sound.SetEffectsOn(true);
    sound.PlayClickSound();
    EXPECT_EQ(g.audio.voices().size(), voices + 1);
}

} // namespace
