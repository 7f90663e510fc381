// The child-safety settings of game.json: every key checked, the ad overlay given its policy,
// links at one tap with the gate switched off, the sound switches applied and saved. The gate's
// own rules are in parental_gate_test.cpp.
#include "engine/ads/ad_clients.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/ui/input_system.hpp"
#include "engine/ui/screen_mapping.hpp"
#include "game/register_components.hpp"
#include "game/shell/child_safety.hpp"
#include "game/shell/parental_gate.hpp"
#include "game/shell/sound_manager.hpp"
#include "tests/engine/ads_test_world.hpp"
#include "tests/game/gate_game.hpp"
#include "tests/support/png_bytes.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace eng;
using namespace game;

namespace {

struct Loaded {
    std::vector<std::string> problems;
    ChildSafety settings;
    ads::AdTapPolicy policy;
};

Loaded loadManifest(const std::string& childSafetyJson) {
    MemorySource source;
    source.files["game.json"] =
        "{\"boot\": \"scenes/boot.json\"" +
        (childSafetyJson.empty() ? "" : ", \"childSafety\": " + childSafetyJson) + "}";
    source.files["scenes/boot.json"] = R"({"name": "Boot"})";
    source.files["pictures/atlas.json"] = R"({"image": "atlas.png", "pictures": {}})";
    source.files["pictures/atlas.png"] = pngHeaderBytes(64, 64);
    source.files["sounds/sounds.json"] = "{}";
    Services services;
    World world(services);
    ComponentRegistry registry;
    registerEngineComponents(registry);
    registerComponents(registry);
    LoadResult result = loadContent(source, world, registry);
    return {result.problems, childSafety(world), ads::adClients(world).stage().tapPolicy()};
}

TEST(ChildSafetySettings, DefaultsAreSafeAndEveryKeyIsChecked) {
    struct Case {
        const char* json;    // "" leaves the object out
        const char* problem; // empty: loads
        bool gate;
        double guard;
        bool clickOut;
    };
    const Case cases[] = {
        {"", "", true, 1.0, false},
        {"{}", "", true, 1.0, false},
        {R"({"parentalGate": false, "adTapGuardSeconds": 0, "adClickOut": true})", "", false, 0,
         true},
        {R"({"adTapGuardSeconds": 2.5})", "", true, 2.5, false},
        {R"({"adTapGuardSeconds": 10})", "", true, 10, false},
        {R"({"parentalGate": "no"})",
         "game.json: childSafety: \"parentalGate\": expected true or false, got \"no\"", true, 1,
         false},
        {R"({"adClickOut": 1})",
         "game.json: childSafety: \"adClickOut\": expected true or false, got 1", true, 1, false},
        {R"({"adTapGuardSeconds": true})",
         "game.json: childSafety: \"adTapGuardSeconds\": expected a number of seconds, got true",
         true, 1, false},
        {R"({"adTapGuardSeconds": -0.5})",
         "game.json: childSafety: \"adTapGuardSeconds\": must be from 0 to 10 seconds, got -0.5",
         true, 1, false},
        {R"({"adTapGuardSeconds": 11})",
         "game.json: childSafety: \"adTapGuardSeconds\": must be from 0 to 10 seconds, got 11",
         true, 1, false},
        {R"({"parentalGates": false})",
         "game.json: childSafety: unknown key \"parentalGates\" (did you mean \"parentalGate\"?)",
         true, 1, false},
        {"[true]", "game.json: childSafety: expected an object", true, 1, false},
    };
    for (const Case& c : cases) {
        Loaded l = loadManifest(c.json);
        if (*c.problem == 0) {
            EXPECT_TRUE(l.problems.empty()) << c.json << ": " << l.problems.front();
            EXPECT_EQ(l.settings.parentalGate, c.gate) << c.json;
            EXPECT_DOUBLE_EQ(l.settings.adTapGuardSeconds, c.guard) << c.json;
            EXPECT_EQ(l.settings.adClickOut, c.clickOut) << c.json;
            // The ad overlay gets them.
            EXPECT_DOUBLE_EQ(l.policy.tapGuardSeconds, c.guard) << c.json;
            EXPECT_EQ(l.policy.clickOut, c.clickOut) << c.json;
            continue;
        }
        ASSERT_FALSE(l.problems.empty()) << c.json;
        EXPECT_EQ(l.problems[0].rfind(c.problem, 0), 0u) << l.problems[0];
        for (const std::string& p : l.problems)
            EXPECT_NE(p.find("game.json"), std::string::npos) << p;
    }
}

TEST(ChildSafetySettings, TheInterstitialComesEveryThirdStoreAfterTheLightUpUnlessSetOtherwise) {
    struct Case {
        const char* json;
        const char* problem; // empty: loads
        int every;
        bool afterLightUp;
    } cases[] = {
        {"{}", "", 3, true},
        {R"({"interstitialEvery": 1, "interstitialAfterLightUp": false})", "", 1, false},
        {R"({"interstitialEvery": 100})", "", 100, true},
        {R"({"interstitialEvery": 0})",
         "game.json: childSafety: \"interstitialEvery\": must be a whole number of finished stores "
         "from 1 to 100, got 0",
         3, true},
        {R"({"interstitialEvery": 2.5})", "\"interstitialEvery\": must be a whole number", 3, true},
        {R"({"interstitialEvery": 101})", "\"interstitialEvery\": must be a whole number", 3, true},
        {R"({"interstitialAfterLightUp": "yes"})",
         "\"interstitialAfterLightUp\": expected true or false", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Loaded l = loadManifest(c.json);
        if (*c.problem == 0) {
            EXPECT_TRUE(l.problems.empty()) << l.problems.front();
        } else {
            ASSERT_FALSE(l.problems.empty());
            EXPECT_NE(l.problems[0].find(c.problem), std::string::npos) << l.problems[0];
        }
        EXPECT_EQ(l.settings.interstitialEvery, c.every);
        EXPECT_EQ(l.settings.interstitialAfterLightUp, c.afterLightUp);
    }
}

class SafetyGameTest : public ::testing::Test {
  protected:
    MemoryPreferences prefs;
    test::SetClock clock;
    test::GateGame g{prefs, clock};
};

TEST_F(SafetyGameTest, WithTheGateOffALinkOpensAtOnce) {
    ASSERT_EQ(setChildSafety(g.world, "parentalGate", "false"), "");
    g.world.links().open("https://example.org/page");
    EXPECT_EQ(g.urls.opened.size(), 1u);
    g.frame();
    EXPECT_FALSE(ParentalGate::shown(g.world));
    EXPECT_NE(setChildSafety(g.world, "adTapGuardSeconds", "99"), "");
    EXPECT_NE(setChildSafety(g.world, "parentalGat", "true"), "");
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
