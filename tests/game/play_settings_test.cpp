// The "play" settings of game.json: the defaults a young child plays with, every key checked
// with a clear message, and a script's `set play` that takes one key at a time.
#include "engine/content/component_registry.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/content_source.hpp"
#include "engine/core/world.hpp"
#include "game/register_components.hpp"
#include "game/shell/play_settings.hpp"
#include "tests/support/png_bytes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using namespace game;

namespace {

// Feeds play settings in by two routes and reads them back with playSettings. One route is a whole
// game.json run through the real content loader. The other is a single key handed to
// setPlaySetting as a script would hand it. The first test walks a table of JSON texts through
// loadPlay. The second keeps one world for all its calls, so each later check depends on the
// values set before it.
struct Loaded {
    std::vector<std::string> problems;
    PlaySettings settings;
};

Loaded loadPlay(const std::string& playJson) {
    MemorySource source;
    // The text goes in unquoted and unchecked, so a case can pass a wrong shape such as [true]. An
    // empty string drops the key and its comma altogether, which is a different input from "{}",
    // an object that is there but has no keys.
    source.files["game.json"] = "{\"boot\": \"scenes/boot.json\"" +
                                (playJson.empty() ? "" : ", \"play\": " + playJson) + "}";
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
    // The settings are copied out by value here, because world and services end with this
    // function.
    return {result.problems, playSettings(world)};
}

TEST(PlaySettings, DefaultsSuitTheYoungestAndEveryKeyIsChecked) {
    struct Case {
        const char* json;    // "" leaves the object out
        const char* problem; // empty: loads
        bool coinsOneByOne;
        bool backLeavesAtOnce;
        // These two carry initialisers so that a row may stop after backLeavesAtOnce. The row that
        // switches them off spells out all six fields.
        bool itemsApart = true;
        bool scanToDeskAtOnce = true;
    };
    const Case cases[] = {
        {"", "", true, false},
        {"{}", "", true, false},
        {R"({"coinsOneByOne": false, "backLeavesAtOnce": true, "itemsApart": false,
             "scanToDeskAtOnce": false})",
         "", false, true, false, false},
        {R"({"coinsOneByOne": 0})",
         "game.json: play: \"coinsOneByOne\": expected true or false, got 0", true, false},
        {R"({"backLeavesAtOnce": "yes"})",
         "game.json: play: \"backLeavesAtOnce\": expected true or false, got \"yes\"", true, false},
        {R"({"coinOneByOne": false})",
         "game.json: play: unknown key \"coinOneByOne\" (did you mean \"coinsOneByOne\"?)", true,
         false},
        {"[true]", "game.json: play: expected an object of", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Loaded loaded = loadPlay(c.json);
        if (*c.problem) {
            // Must be an ASSERT, since the next line indexes the first problem.
            ASSERT_EQ(loaded.problems.size(), 1u);
            // rfind with position 0 can match nowhere but at the start, so this is a prefix test.
            // The "[true]" row needs it, as its text stops at "an object of" while the message
            // goes on.
            EXPECT_EQ(loaded.problems[0].rfind(c.problem, 0), 0u) << loaded.problems[0];
            continue;
        }
        EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
        EXPECT_EQ(loaded.settings.coinsOneByOne, c.coinsOneByOne);
        EXPECT_EQ(loaded.settings.backLeavesAtOnce, c.backLeavesAtOnce);
        EXPECT_EQ(loaded.settings.itemsApart, c.itemsApart);
        EXPECT_EQ(loaded.settings.scanToDeskAtOnce, c.scanToDeskAtOnce);
    }
}

TEST(PlaySettings, AScriptSetsOneKeyAndABadOneChangesNothing) {
    Services services;
    World world(services);
    EXPECT_EQ(setPlaySetting(world, "coinsOneByOne", "false"), "");
    EXPECT_FALSE(playSettings(world).coinsOneByOne);
    EXPECT_EQ(setPlaySetting(world, "backLeavesAtOnce", "true"), "");
    EXPECT_TRUE(playSettings(world).backLeavesAtOnce);

    // A number does not pass for a bool here, although the text is valid JSON.
    EXPECT_EQ(setPlaySetting(world, "coinsOneByOne", "1"),
              "\"coinsOneByOne\": expected true or false, got 1");
    std::string unknown = setPlaySetting(world, "backLeaveAtOnce", "true");
    EXPECT_EQ(
        unknown.rfind("unknown key \"backLeaveAtOnce\" (did you mean \"backLeavesAtOnce\"?); it "
                      "takes coinsOneByOne",
                      0),
        0u)
        << unknown;
    EXPECT_NE(setPlaySetting(world, "coinsOneByOne", "tru"), "");
    // Both keys were moved off their defaults above, so a refused call that reset them would show
    // here as well as one that wrote a new value.
    EXPECT_FALSE(playSettings(world).coinsOneByOne);
    EXPECT_TRUE(playSettings(world).backLeavesAtOnce);
}

} // namespace
